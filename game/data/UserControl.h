#pragma once
// Steering and wave timing.
#include <vector>

struct UserControl {
    float maxAngle = 0.f;                ///< carried; nothing depends on it
    float minAngle = 0.f;                ///< carried
    float tuneUnit = 0.f;                ///< carried
    float swipeControlBase = 0.f;        ///< drag pixels for the shield's whole travel; > 0
    float moveMinDistance = 0.f;         ///< carried
    float waveInterval = 0.f;            ///< pause between waves, seconds
    float subWaveInterval = 0.f;         ///< pause between sub-waves, seconds
    float backgroundInterval = 0.f;      ///< upper bound of the pause between background shots, seconds
    std::vector<float> backgroundLimit;  ///< carried
};
