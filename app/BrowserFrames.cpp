#include "app/BrowserFrames.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"
#include "engine/store/Store.h"
#include "engine/trace/Trace.h"
#include "game/ui/BackKey.h"

namespace app {

namespace {

// Frame times since the page last reset them (milliseconds).
struct FrameTimes {
    long long frames = 0;
    double workSum = 0.0, workMax = 0.0;          // inside the frame: game, drawing calls
    double intervalSum = 0.0, intervalMax = 0.0;  // from one frame's start to the next: what the player sees
    long long intervals = 0;
};

struct BrowserLoop {
    engine::World* world = nullptr;
    std::function<bool()> frame;
    std::function<void()> atStop;
    unsigned long long storeWrites = 0;  // the store's write count when the page last copied it
    double lastStart = -1.0;
    long long presses = 0;  // fingers and primary-button clicks that went down, as the game saw them
    bool over = false;
    FrameTimes times;
    bool hidden = false;
    std::function<void()> atHidden;
    engine::Ref<BackKey> backKey;  // the scene's, found again after a scene change
    bool backOpen = false;         // as last told to the page
    bool backPressed = false;      // the page's back gesture, for the next frame
};

BrowserLoop loop;

// The page (web/pre.js) copies the store's folder to the browser's storage; it queues overlapping calls.
void KeepStore() {
    EM_ASM({
        if (Module.bulwarkKeepStore) Module.bulwarkKeepStore();
    });
}

void KeepStoreIfWritten() {
    engine::Store* store = loop.world->store();
    if (!store || store->writeCount() == loop.storeWrites) return;
    loop.storeWrites = store->writeCount();
    KeepStore();
}

void Stop() {
    loop.over = true;
    emscripten_cancel_main_loop();
    if (engine::Store* store = loop.world->store()) store->Flush();
    KeepStoreIfWritten();
    if (loop.atStop) loop.atStop();
    std::fflush(nullptr);
}

void CountPresses(const engine::Input& input) {
    for (int i = 0; i < input.touchCount(); ++i)
        if (input.GetTouch(i).phase == engine::TouchPhase::Began) ++loop.presses;
    if (input.GetMouseButtonDown(0)) ++loop.presses;
}

// The back gesture reaches the game as a press of the back key (Escape), through the same input as the key.
void PressBackIfAsked() {
    if (!loop.backPressed) return;
    loop.backPressed = false;
    loop.world->input().KeyPress(engine::Key::Escape);
    loop.world->input().KeyRelease(engine::Key::Escape);
}

// Tells the page whether a panel is open, on each change: the page keeps a history entry for the back
// gesture only then, so that with nothing open the gesture leaves the page as it would anywhere else.
void TellBackState() {
    constexpr long long kEvery = 4;  // frames: looking for the panels walks the interface
    if (loop.times.frames % kEvery != 0) return;
    if (!loop.backKey) {
        loop.world->ForEachComponent<BackKey>([](BackKey* key) {
            if (!loop.backKey) loop.backKey = key;
        });
    }
    const bool open = loop.backKey && loop.backKey->HasOpenPanel();
    if (open == loop.backOpen) return;
    loop.backOpen = open;
    EM_ASM(
        {
            if (Module.bulwarkBackOpen) Module.bulwarkBackOpen(!!$0);
        },
        open ? 1 : 0);
}

void OneFrame() {
    if (loop.over) return;
    PressBackIfAsked();
    const double start = emscripten_get_now();
    if (loop.lastStart >= 0.0) {
        const double interval = start - loop.lastStart;
        loop.times.intervalSum += interval;
        loop.times.intervalMax = std::max(loop.times.intervalMax, interval);
        ++loop.times.intervals;
    }
    loop.lastStart = start;
    const bool more = loop.frame();
    const double work = emscripten_get_now() - start;
    loop.times.workSum += work;
    loop.times.workMax = std::max(loop.times.workMax, work);
    ++loop.times.frames;
    CountPresses(loop.world->input());
    // The trace file is read by the page between frames: what a frame wrote must be in it.
    if (loop.world->trace().on()) std::fflush(nullptr);
    KeepStoreIfWritten();
    TellBackState();
    if (!more) Stop();
}

}  // namespace

void RunBrowserFrames(engine::World& world, std::function<bool()> frame) {
    loop.world = &world;
    loop.frame = std::move(frame);
    // 0 frames a second: at the browser's own pace (requestAnimationFrame). Simulating an endless loop
    // leaves this call without unwinding the caller, whose objects the frames go on using.
    emscripten_set_main_loop(OneFrame, 0, 1);
    __builtin_unreachable();
}

void AtBrowserStop(std::function<void()> last) { loop.atStop = std::move(last); }

bool BrowserPageHidden() { return loop.hidden; }

void AtBrowserPageHidden(std::function<void()> pause) { loop.atHidden = std::move(pause); }

}  // namespace app

// What the page may ask the running game (web/pre.js wraps these as Module.bulwark).
extern "C" {

/// Frames the game has run since the start.
EMSCRIPTEN_KEEPALIVE double bulwark_frames() {
    return app::loop.world ? static_cast<double>(app::loop.world->time().frameCount()) : 0.0;
}

/// Presses (a finger or the primary mouse button going down) the game has seen: one tap must count once,
/// though a browser reports a touch both as touch and as mouse events.
EMSCRIPTEN_KEEPALIVE double bulwark_presses() { return static_cast<double>(app::loop.presses); }

/// 1 once the frames have stopped (a frame count was reached or the page is closing).
EMSCRIPTEN_KEEPALIVE int bulwark_stopped() { return app::loop.over ? 1 : 0; }

/// Frame times since the last reset: 0 frames, 1 mean work ms, 2 max work ms, 3 mean interval ms,
/// 4 max interval ms.
EMSCRIPTEN_KEEPALIVE double bulwark_frame_times(int which) {
    const app::FrameTimes& t = app::loop.times;
    switch (which) {
        case 0:
            return static_cast<double>(t.frames);
        case 1:
            return t.frames ? t.workSum / t.frames : 0.0;
        case 2:
            return t.workMax;
        case 3:
            return t.intervals ? t.intervalSum / t.intervals : 0.0;
        case 4:
            return t.intervalMax;
        default:
            return 0.0;
    }
}

EMSCRIPTEN_KEEPALIVE void bulwark_reset_frame_times() {
    app::loop.times = {};
    app::loop.lastStart = -1.0;
}

/// The page went hidden (1) or came back (0). Hidden, the game pauses at once and its store is made to last.
EMSCRIPTEN_KEEPALIVE void bulwark_page_hidden(int hidden) {
    app::loop.hidden = hidden != 0;
    if (!app::loop.hidden || app::loop.over || !app::loop.world) return;
    if (app::loop.atHidden) app::loop.atHidden();
    app::KeepStoreIfWritten();
    std::fflush(nullptr);  // the pause's trace line, for a page that reads it while hidden
}

/// The phone's back gesture: the game gets it as a press of the back key on the next frame.
/// The page's entry for it is used up: the game tells the page again if a panel stays open after it.
EMSCRIPTEN_KEEPALIVE void bulwark_back() {
    app::loop.backPressed = true;
    app::loop.backOpen = false;
}

/// The int stored under `key`, or `def` when there is none (or no store).
EMSCRIPTEN_KEEPALIVE int bulwark_store_int(const char* key, int def) {
    engine::Store* store = app::loop.world ? app::loop.world->store() : nullptr;
    return store ? store->GetInt(key, def) : def;
}

/// Stores `value` under `key` as the game would (for the page's tests and tools; the player's own
/// browser storage is theirs to edit anyway). 0 without a store.
EMSCRIPTEN_KEEPALIVE int bulwark_store_set_int(const char* key, int value) {
    engine::Store* store = app::loop.world ? app::loop.world->store() : nullptr;
    if (!store) return 0;
    store->SetInt(key, value);
    app::KeepStoreIfWritten();
    return 1;
}

/// The text stored under `key` ("" when there is none); valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* bulwark_store_text(const char* key) {
    static std::string text;
    engine::Store* store = app::loop.world ? app::loop.world->store() : nullptr;
    text = store ? store->GetString(key) : "";
    return text.c_str();
}

}  // extern "C"
