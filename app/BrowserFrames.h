#pragma once
// The frame loop in a browser page (built only there). The browser owns the main loop: the page calls one
// frame per animation frame, and a program that looped by itself would never let the page draw. Around
// each frame it keeps the store lasting (the page's files live in memory and are copied to the browser's
// storage after every frame that wrote), flushes the trace file so that the page can read it, and
// counts frame times for the page to read. It also carries what the page hears for the game: the page
// going hidden and coming back, and the phone's back gesture, which reaches the game as the back key
// (and which the page keeps for the game only while a panel is open).
#include <functional>

namespace engine {
class World;
}

namespace app {

/// Runs `frame` once per animation frame until it returns false, then stops the frames and makes the
/// store last. Never returns: the page keeps running, and with it everything on the caller's stack.
[[noreturn]] void RunBrowserFrames(engine::World& world, std::function<bool()> frame);

/// Runs `last` once the frames stop, after the store is made to last: what a program would do after its
/// loop returned (main() never sees that in a page).
void AtBrowserStop(std::function<void()> last);

/// True while the page is hidden (another tab in front, the phone's home screen, a locked screen): the
/// frame loop pauses the game then, as a window does when it loses the focus.
bool BrowserPageHidden();
/// Runs `pause` at once when the page goes hidden. A hidden page gets no more frames, so the loop would
/// only see it when the page comes back: the pause (sound off, the store saved) must not wait for that.
void AtBrowserPageHidden(std::function<void()> pause);

}  // namespace app
