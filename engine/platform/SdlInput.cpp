/*
 * Drains SDL's event queue on each Pump and turns it into calls on Input plus a few flags for the
 * caller. Keys go through MapKey; touches go through a slot table that gives SDL's finger ids
 * small, reusable numbers. Window and app events set the focus, minimised and background flags
 * behind active(). Those flags and the table persist between calls, while the returned events
 * start fresh. If the app was active before the queue was drained and is not afterwards, held
 * input is released.
 */
#include "engine/platform/SdlInput.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace engine {

// Leaves `out` untouched when it returns false, so callers must check the result before reading
// the key.
bool SdlInput::MapKey(int32_t k, Key& out) {
    // SDL's letter codes are consecutive, and Key::A to Key::Z must be too: SDLK_c is 2 past
    // SDLK_a and becomes Key::A + 2. The digits depend on the same order from Key::Num0.
    if (k >= SDLK_a && k <= SDLK_z) {
        out = static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
        return true;
    }
    if (k >= SDLK_0 && k <= SDLK_9) {
        out = static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
        return true;
    }
    switch (k) {
        case SDLK_SPACE:
            out = Key::Space;
            return true;
        case SDLK_RETURN:
            out = Key::Return;
            return true;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // a phone's back button
            out = Key::Escape;
            return true;
        case SDLK_BACKSPACE:
            out = Key::Backspace;
            return true;
        case SDLK_TAB:
            out = Key::Tab;
            return true;
        case SDLK_LEFT:
            out = Key::Left;
            return true;
        case SDLK_RIGHT:
            out = Key::Right;
            return true;
        case SDLK_UP:
            out = Key::Up;
            return true;
        case SDLK_DOWN:
            out = Key::Down;
            return true;
        case SDLK_F1:
            out = Key::F1;
            return true;
        case SDLK_F2:
            out = Key::F2;
            return true;
        case SDLK_F3:
            out = Key::F3;
            return true;
        case SDLK_F12:
            out = Key::F12;
            return true;
        case SDLK_BACKQUOTE:
            out = Key::Backquote;
            return true;
        default:
            return false;
    }
}

// Slots keep their number while a finger is down. If fingers 7 and 9 go down they get 0 and 1;
// when 7 lifts, slot 0 becomes -1, and a new finger 12 takes 0 while 9 stays 1.
int SdlInput::FingerIndex(int64_t sdlFinger, bool create) {
    auto it = std::find(fingers_.begin(), fingers_.end(), sdlFinger);
    if (it != fingers_.end()) return static_cast<int>(it - fingers_.begin());
    if (!create) return -1;
    it = std::find(fingers_.begin(), fingers_.end(), -1);  // the lowest free id, as phones number fingers
    if (it != fingers_.end()) {
        *it = sdlFinger;
        return static_cast<int>(it - fingers_.begin());
    }
    fingers_.push_back(sdlFinger);
    return static_cast<int>(fingers_.size()) - 1;
}

// Marks the slot free rather than erasing it, since erasing would renumber the fingers after it
// while they are still down.
void SdlInput::ReleaseFinger(int64_t sdlFinger) {
    for (auto& f : fingers_)
        if (f == sdlFinger) f = -1;
}

PlatformEvents SdlInput::Pump(Input& input, Vec2 windowSize) {
    PlatformEvents out;
    const bool wasActive = active();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                out.quit = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                background_ = true;
                break;
            case SDL_APP_WILLENTERFOREGROUND:
            case SDL_APP_DIDENTERFOREGROUND:
                background_ = false;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        focused_ = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        focused_ = true;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimized_ = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    // A minimised window can come back straight to maximised, so either event
                    // clears the flag.
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        minimized_ = false;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        out.resized = true;
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        out.quit = true;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEMOTION:
                // The touch behind such an event also arrives as a finger event and would
                // otherwise count twice.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                // SDL counts y from the top: in a window 960 high, y 200 becomes 760.
                input.MouseMove({static_cast<float>(e.motion.x), windowSize.y - static_cast<float>(e.motion.y)});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                const int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                                   : e.button.button == SDL_BUTTON_RIGHT  ? 1
                                   : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                          : -1;
                // Moves the pointer first, so that the press or release happens at the event's own
                // position. An extra button (-1) still moves the pointer but presses nothing.
                input.MouseMove({static_cast<float>(e.button.x), windowSize.y - static_cast<float>(e.button.y)});
                if (button >= 0) input.MouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                // Touch positions are 0..1 of the window, y from the top.
                const Vec2 p(e.tfinger.x * windowSize.x, (1.f - e.tfinger.y) * windowSize.y);
                // In a 540 x 960 window, a touch at (0.25, 0.25) has become (135, 720) here. Only
                // a finger going down may claim a slot.
                const int id = FingerIndex(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (id < 0) break;  // a move or lift of a finger we never saw go down
                if (e.type == SDL_FINGERDOWN) input.FingerDown(id, p);
                if (e.type == SDL_FINGERMOTION) input.FingerMove(id, p);
                if (e.type == SDL_FINGERUP) {
                    input.FingerUp(id, p);
                    // Comes after FingerUp, which still needs the id; from here on the next finger
                    // down may reuse it.
                    ReleaseFinger(e.tfinger.fingerId);
                }
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // A held key sends further key-down events; dropping them makes one hold one
                // press.
                if (e.key.repeat) break;
                Key k;
                if (!MapKey(e.key.keysym.sym, k)) break;
                if (e.type == SDL_KEYDOWN) {
                    input.KeyPress(k);
                    if (k == Key::Backquote || k == Key::F1) out.toggleLog = true;
                } else {
                    input.KeyRelease(k);
                }
                break;
            }
            default:
                break;
        }
    }
    // Whatever was held when the app went away will never see its release.
    if (wasActive && !active()) {
        input.ReleaseAll();
        // Numbering restarts at 0, and a later move or lift of a finger from before the pause
        // finds no slot and is ignored.
        fingers_.clear();
    }
    return out;
}

}  // namespace engine
