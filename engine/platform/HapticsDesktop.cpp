// Haptics on the desktop: a short rumble of the first connected game controller. The controller subsystem
// belongs to the window's owner; when it is not running (headless runs, tests) a pulse is only recorded.
#include <SDL.h>

#include "engine/platform/Haptics.h"

namespace engine::detail {

namespace {

Uint16 Amplitude(HapticStrength strength) {
    switch (strength) {
        case HapticStrength::Light:
            return 0x3000;
        case HapticStrength::Medium:
            return 0x7000;
        case HapticStrength::Heavy:
            return 0xFFFF;
    }
    return 0x7000;
}

SDL_GameController* FirstController() {
    // Ours, opened here because nobody else had; kept open, since closing it would cut the rumble short.
    static SDL_GameController* opened = nullptr;
    if (opened && SDL_GameControllerGetAttached(opened)) return opened;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* c = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i))) return c;
        if (opened) SDL_GameControllerClose(opened);
        opened = SDL_GameControllerOpen(i);
        return opened;
    }
    return nullptr;
}

}  // namespace

void PlatformPulse(HapticStrength strength) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    SDL_GameController* controller = FirstController();
    if (!controller) return;
    const Uint16 amplitude = Amplitude(strength);
    // A controller without motors answers -1: nothing to do about it, and not worth a log line per pulse.
    SDL_GameControllerRumble(controller, amplitude, amplitude,
                             static_cast<Uint32>(Haptics::RumbleMilliseconds(strength)));
}

}  // namespace engine::detail
