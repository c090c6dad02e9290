#include "game/audio/Haptics.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/platform/Haptics.h"
#include "game/data/Prefs.h"
#include "game/data/StoredKeys.h"

bool Haptics::androidInited = false;
int Haptics::HapticFeedbackLight = 0;
int Haptics::HapticFeedbackMedium = 0;
int Haptics::HapticFeedbackHeavy = 0;
void (*Haptics::hostView)(engine::HapticStrength) = nullptr;

HapticIntensity Haptics::IntensityOf(float intensity) {
    // Thresholds on |intensity| in floating point, not a truncated quotient that rounding may push across
    // a boundary. NaN fails both tests and is heavy, like anything at or above 0.66.
    const float size = std::fabs(intensity);
    if (size < 0.33f) return HapticIntensity::Light;
    if (size < 0.66f) return HapticIntensity::Medium;
    return HapticIntensity::Heavy;
}

void Haptics::Feedback(float intensity) { Feedback(IntensityOf(intensity)); }

void Haptics::Feedback(HapticIntensity hapticIntensity) {
    if (Prefs::Get(StoredKeys::Haptic) == 0) return;
    SetVibratorAndroid(static_cast<int>(hapticIntensity));
}

void Haptics::SetVibratorAndroid(int intensityLevel) {
    if (!androidInited) InitVibratorAndroid();
    const int code = intensityLevel == 0   ? HapticFeedbackLight
                     : intensityLevel == 1 ? HapticFeedbackMedium
                                           : HapticFeedbackHeavy;
    if (hostView) hostView(static_cast<engine::HapticStrength>(code));
}

void Haptics::InitVibratorAndroid() {
    androidInited = true;
    // The engine's haptic layer binds the device itself (the game view on a phone, a controller on the
    // desktop); what is left here is its three strengths and its pulse.
    HapticFeedbackLight = static_cast<int>(engine::HapticStrength::Light);
    HapticFeedbackMedium = static_cast<int>(engine::HapticStrength::Medium);
    HapticFeedbackHeavy = static_cast<int>(engine::HapticStrength::Heavy);
    hostView = &engine::Haptics::Pulse;
    engine::LogInfo("Haptics::InitVibratorAndroid!");
}
