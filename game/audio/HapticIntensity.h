#pragma once
// Strengths of a haptic pulse.
#include <cstdint>

enum class HapticIntensity : int32_t { Light = 0, Medium = 1, Heavy = 2 };
