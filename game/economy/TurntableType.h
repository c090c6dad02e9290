#pragma once
// The two lucky-draw wheels.
#include <cstdint>

enum class TurntableType : int32_t { SmallTurntable = 0, BigTurntable = 1 };
