// Haptics in a browser page: a short vibration through the Vibration API where the browser has one (phones'
// browsers mostly; not every one). Only once the player has touched the page: before that the browser
// refuses the call, and says so on its console.
#include <emscripten.h>

#include "engine/platform/Haptics.h"

namespace engine::detail {

void PlatformPulse(HapticStrength strength) {
    EM_ASM(
        {
            var active = !navigator.userActivation || navigator.userActivation.hasBeenActive;
            if (navigator.vibrate && active) navigator.vibrate($0);
        },
        Haptics::RumbleMilliseconds(strength));
}

}  // namespace engine::detail
