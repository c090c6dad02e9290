#pragma once
// Short haptic pulses of three strengths, obeying the vibration setting ("Haptic"). Every pulse given is
// recorded in the trace ("haptic"). (The engine's own device binding is engine::Haptics; this is the
// game's rule on top of it.)
#include "game/audio/HapticIntensity.h"

class Haptics {
public:
    Haptics() = delete;
    static bool androidInited;  ///< the device was bound (on the first pulse)

    /// |intensity| below 0.33 is light, below 0.66 medium, else heavy.
    static void Feedback(float intensity = 0.5f);
    /// One pulse, unless vibration is switched off.
    static void Feedback(HapticIntensity hapticIntensity);
    /// The device side: 0 light, 1 medium, anything else heavy. Binds the device on first use.
    static void SetVibratorAndroid(int intensityLevel);
    static void InitVibratorAndroid();
};
