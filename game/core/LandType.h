#pragma once
// Platform looks. A level's land is the number `LevelData::landId`; this enumeration is not consulted.
#include <cstdint>

enum class LandType : int32_t { DefaultLand = 0, GrassLand = 1 };
