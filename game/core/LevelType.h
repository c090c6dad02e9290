#pragma once
// Kinds of level. Levels carry their kind as text (`LevelData::special`); this enumeration is not consulted.
#include <cstdint>

enum class LevelType : int32_t { Normal = 0, Fruits = 1, Coins = 2 };
