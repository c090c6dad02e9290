#pragma once
// The interstitial advertisement plan.
#include <cstdint>

enum class ShowAdPlan : int32_t { FirstPlan = 0, SecondPlan = 1 };
