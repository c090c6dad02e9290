#pragma once
// Short haptic pulses of three strengths, obeying the vibration setting (stored "Haptic"): nothing is
// given, and the device is never bound, while it is 0. Pulses go to the engine's haptic layer
// (engine::Haptics), which records them ("haptic" in the trace) and hands them to the device: the game
// view's haptic feedback on a phone, a connected controller's rumble on the desktop.
#include "game/audio/HapticIntensity.h"

namespace engine {
enum class HapticStrength;
}

class Haptics {
public:
    Haptics() = delete;

    static bool androidInited;  ///< the device was bound (on the first pulse)
    /// The device's feedback codes for the three strengths, read when it is bound.
    static int HapticFeedbackLight;
    static int HapticFeedbackMedium;
    static int HapticFeedbackHeavy;
    /// What performs the feedback, found when the device is bound (nullptr before).
    static void (*hostView)(engine::HapticStrength);

    /// |intensity| below 0.33 is light, below 0.66 medium, 0.66 and above (or NaN) heavy.
    static void Feedback(float intensity = 0.5f);
    /// One pulse, unless vibration is switched off.
    static void Feedback(HapticIntensity hapticIntensity);
    /// The device side: 0 light, 1 medium, anything else heavy. Binds the device on first use.
    static void SetVibratorAndroid(int intensityLevel);
    static void InitVibratorAndroid();
    /// The strength a float intensity stands for.
    static HapticIntensity IntensityOf(float intensity);
};
