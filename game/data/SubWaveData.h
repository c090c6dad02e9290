#pragma once
// One sub-wave: its arrows with their delays, and its background volleys with theirs.
#include <vector>

struct SubWaveData {
    int id = 0;
    std::vector<int> arrows;                   ///< arrow ids
    std::vector<float> delays;                 ///< seconds after the sub-wave starts, one per arrow
    int isFireArrow = 0;                       ///< 1: fire arrows
    std::vector<int> backgroundArrows;         ///< background volley ids
    std::vector<float> backgroundArrowsDelay;  ///< seconds, one per volley
};
