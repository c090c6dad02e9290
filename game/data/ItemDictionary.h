#pragma once
// The item wallet's dictionary: an amount per item key, kept in the order the keys were added (the stored
// form lists the keys in that order, and reads them back in whatever order they were stored).
#include <nlohmann/ordered_map.hpp>
#include <string>

using ItemDictionary = nlohmann::ordered_map<std::string, int>;
