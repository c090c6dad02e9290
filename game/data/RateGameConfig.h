#pragma once
// The rate prompt.
#include <vector>

struct RateGameConfig {
    int masterSwitch = 0;            ///< 0 disables the prompt
    std::vector<int> displayLevels;  ///< levels after which the prompt may appear
};
