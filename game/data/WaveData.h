#pragma once
// One wave: its sub-waves, in order.
#include <vector>

struct WaveData {
    int id = 0;
    std::vector<int> subWavesData;  ///< sub-wave ids
};
