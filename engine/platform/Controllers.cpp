/*
 * Keeps SDL's game controllers open and sends rumble to the first attached one. All Controllers
 * objects share one static state: the first starts the subsystem and the last one closes the
 * handles and stops it. The static calls do nothing until that start has succeeded.
 */
#include "engine/platform/Controllers.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

namespace {

struct State {
    int owners = 0;
    bool started = false;
    std::vector<SDL_GameController*> open;
};

State& state() {
    static State s;
    return s;
}

// Compares instance ids, because a device index can shift when controllers come and go.
bool IsOpen(SDL_JoystickID id) {
    for (SDL_GameController* c : state().open)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id) return true;
    return false;
}

// Opens every connected controller not open yet; drops the ones that were pulled out.
void Refresh() {
    State& s = state();
    std::erase_if(s.open, [](SDL_GameController* c) {
        if (SDL_GameControllerGetAttached(c)) return false;
        // The handle is closed here, before erase_if drops the pointer that owns it.
        SDL_GameControllerClose(c);
        return true;
    });
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i) || IsOpen(SDL_JoystickGetDeviceInstanceID(i))) continue;
        if (SDL_GameController* c = SDL_GameControllerOpen(i)) {
            const char* name = SDL_GameControllerName(c);
            LogInfo("controller: ", name ? name : "unnamed", " connected");
            s.open.push_back(c);
        }
    }
}

}  // namespace

Controllers::Controllers() {
    State& s = state();
    // A later owner does not retry a failed start; that takes the count falling back to 0.
    if (s.owners++ > 0) return;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        LogWarning("controllers: none (", SDL_GetError(), "); vibration is only recorded");
        return;
    }
    s.started = true;
    Refresh();
    LogInfo("controllers: ", s.open.size(), " connected");
}

Controllers::~Controllers() {
    State& s = state();
    if (--s.owners > 0 || !s.started) return;
    // Handles are closed while the subsystem that owns them still runs.
    for (SDL_GameController* c : s.open) SDL_GameControllerClose(c);
    s.open.clear();
    s.started = false;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Controllers::running() { return state().started; }

int Controllers::count() {
    if (!running()) return 0;
    Refresh();
    return static_cast<int>(state().open.size());
}

bool Controllers::Rumble(float strength, int milliseconds) {
    if (!running()) return false;
    State& s = state();
    // none_of is also true for an empty list, so a first controller plugged in late is found here.
    if (std::none_of(s.open.begin(), s.open.end(), SDL_GameControllerGetAttached)) Refresh();
    for (SDL_GameController* c : s.open) {
        if (!SDL_GameControllerGetAttached(c)) continue;
        // Infinity and NaN give no rumble. A strength of 0.5 becomes 32768, and 1 becomes 65535,
        // the largest Uint16.
        const float unit = std::isfinite(strength) ? std::clamp(strength, 0.f, 1.f) : 0.f;
        const auto amplitude = static_cast<Uint16>(std::lround(unit * 0xFFFF));
        // A controller without motors answers -1: not worth a log line per pulse.
        return SDL_GameControllerRumble(c, amplitude, amplitude, static_cast<Uint32>(std::max(milliseconds, 0))) == 0;
    }
    return false;
}

}  // namespace engine
