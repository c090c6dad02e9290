#pragma once
// Kinds of arrow.
#include <cstdint>

enum class ArrowType : int32_t { Normal = 0, Fire = 1 };
