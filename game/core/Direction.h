#pragma once
// The side the warrior defends.
#include <cstdint>

enum class Direction : int32_t { None = 0, Left = 1, Right = 2 };
