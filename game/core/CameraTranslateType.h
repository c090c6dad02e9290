#pragma once
// Direction of a camera slide along the depth axis.
#include <cstdint>

enum class CameraTranslateType : int32_t { GoAhead = 0, GoBack = 1 };
