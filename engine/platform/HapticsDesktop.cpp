// Haptics on the desktop: a short rumble of the first connected game controller, when the program runs
// the controllers (Controllers.h); otherwise a pulse is only recorded.
#include "engine/platform/Controllers.h"
#include "engine/platform/Haptics.h"

namespace engine::detail {

namespace {

float Amplitude(HapticStrength strength) {
    switch (strength) {
        case HapticStrength::Light:
            return 0.19f;
        case HapticStrength::Medium:
            return 0.44f;
        case HapticStrength::Heavy:
            return 1.f;
    }
    return 0.44f;
}

}  // namespace

void PlatformPulse(HapticStrength strength) {
    Controllers::Rumble(Amplitude(strength), Haptics::RumbleMilliseconds(strength));
}

}  // namespace engine::detail
