// SDL events into engine input, fed through SDL's own queue.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/SdlInput.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Each test gets a fresh World and SdlInput, because gtest builds a new fixture for every test.
// The SDL queue is shared by the whole process, so the tests keep apart only because SetUp empties
// it. A test pushes events, calls Pump, then reads the engine's input.
class SdlInputTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
    void SetUp() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

    // SDL copies the event into its queue, so passing the address of a local is fine. A result of
    // 1 means queued; 0 would mean an event filter dropped it.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // `which` is the source device: SDL_TOUCH_MOUSEID there marks a mouse event that SDL made from
    // a touch. Any type other than motion is filled in as a button event.
    void Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
    // SDL gives finger positions as fractions of the window, 0 to 1 from the top left, not pixels.
    // The default touch device 1 is an ordinary one, unlike SDL_MOUSE_TOUCHID.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    void Window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        Push(e);
    }
    void KeyEvent(Uint32 type, SDL_Keycode k, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        Push(e);
    }
    // Drains the queue into the input first and runs one frame after, so presses, releases and
    // touch phases read afterwards belong to that frame. The returned flags cover only the events
    // of this call.
    PlatformEvents Pump() {
        PlatformEvents ev = sdl.Pump(w.input(), kWindow);
        w.Frame(0.02f);
        return ev;
    }

    // Mouse y is flipped with this height, and finger fractions are scaled by both sides.
    static constexpr Vec2 kWindow{540.f, 960.f};
    World w;
    SdlInput sdl;
};

TEST_F(SdlInputTest, MousePositionsCountFromTheBottomAndButtonsMapToIndexes) {
    Mouse(SDL_MOUSEMOTION, 100, 60);
    Pump();
    // 960 - 60 = 900.
    EXPECT_EQ(w.input().mousePosition(), Vec2(100.f, 900.f));
    Mouse(SDL_MOUSEBUTTONDOWN, 120, 0);
    Mouse(SDL_MOUSEBUTTONDOWN, 120, 0, 0, SDL_BUTTON_RIGHT);
    Pump();
    EXPECT_TRUE(w.input().GetMouseButtonDown(0));
    EXPECT_TRUE(w.input().GetMouseButton(1));
    // The press carries its own position, so no motion event is needed; y 0 at the top edge
    // becomes 960, the full height.
    EXPECT_EQ(w.input().mousePosition(), Vec2(120.f, 960.f));
    Mouse(SDL_MOUSEBUTTONUP, 120, 0);
    Pump();
    EXPECT_TRUE(w.input().GetMouseButtonUp(0));
}

TEST_F(SdlInputTest, SynthesisedEventsAreDroppedSoEachInputArrivesOnce) {
    // A real motion first sets a known position, 960 - 10 = 950, so an unchanged value later shows
    // that the synthesised motion was dropped.
    Mouse(SDL_MOUSEMOTION, 10, 10);
    Pump();
    Mouse(SDL_MOUSEMOTION, 300, 300, SDL_TOUCH_MOUSEID);
    Mouse(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    Pump();
    EXPECT_EQ(w.input().mousePosition(), Vec2(10.f, 950.f));
    EXPECT_FALSE(w.input().GetMouseButton(0));
    EXPECT_EQ(w.input().touchCount(), 0);
}

TEST_F(SdlInputTest, TouchesGetSmallFingerIdsAndWindowPixelsFromTheBottom) {
    Finger(SDL_FINGERDOWN, 1001, 0.25f, 0.25f);
    Finger(SDL_FINGERDOWN, 2002, 0.75f, 1.f);
    Pump();
    ASSERT_EQ(w.input().touchCount(), 2);
    EXPECT_EQ(w.input().GetTouch(0).fingerId, 0);
    // 0.25 * 540 = 135 across, and (1 - 0.25) * 960 = 720 up from the bottom.
    EXPECT_EQ(w.input().GetTouch(0).position, Vec2(135.f, 720.f));
    EXPECT_EQ(w.input().GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(w.input().GetTouch(1).fingerId, 1);
    EXPECT_EQ(w.input().GetTouch(1).position, Vec2(405.f, 0.f));

    Finger(SDL_FINGERMOTION, 1001, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 2002, 0.75f, 1.f);
    Finger(SDL_FINGERMOTION, 3003, 0.1f, 0.1f);  // never went down: ignored
    Pump();
    // A lifted finger stays in the list for the frame that reports it as Ended, so the count is
    // still 2.
    ASSERT_EQ(w.input().touchCount(), 2);
    EXPECT_EQ(w.input().GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(w.input().GetTouch(0).position, Vec2(270.f, 480.f));
    EXPECT_EQ(w.input().GetTouch(1).phase, TouchPhase::Ended);
    Pump();
    Finger(SDL_FINGERDOWN, 4004, 0.f, 0.f);
    Pump();
    // Finger 1001 was never lifted and keeps id 0, so the new finger takes the free id 1.
    ASSERT_EQ(w.input().touchCount(), 2);
    EXPECT_EQ(w.input().GetTouch(1).fingerId, 1) << "the lifted finger's id is given out again";
}

TEST_F(SdlInputTest, KeysMapToGameKeysAndTheLogKeyIsReported) {
    KeyEvent(SDL_KEYDOWN, SDLK_a);
    KeyEvent(SDL_KEYDOWN, SDLK_z);
    KeyEvent(SDL_KEYDOWN, SDLK_F5);  // not a game key
    PlatformEvents ev = Pump();
    EXPECT_TRUE(w.input().GetKeyDown(Key::A));
    EXPECT_TRUE(w.input().GetKeyDown(Key::Z));
    EXPECT_FALSE(ev.toggleLog);
    KeyEvent(SDL_KEYDOWN, SDLK_BACKQUOTE);
    EXPECT_TRUE(Pump().toggleLog);
    KeyEvent(SDL_KEYDOWN, SDLK_F1, true);  // key repeat: not a new press
    EXPECT_FALSE(Pump().toggleLog);
    KeyEvent(SDL_KEYUP, SDLK_a);
    Pump();
    EXPECT_TRUE(w.input().GetKeyUp(Key::A));

    struct Case {
        SDL_Keycode sdl;
        Key key;
    };
    for (Case c : {Case{SDLK_0, Key::Num0}, Case{SDLK_9, Key::Num9}, Case{SDLK_SPACE, Key::Space},
                   Case{SDLK_ESCAPE, Key::Escape}, Case{SDLK_AC_BACK, Key::Escape}, Case{SDLK_LEFT, Key::Left},
                   Case{SDLK_F12, Key::F12}}) {
        Key k;
        // The assertion comes before the comparison because `k` has no value until MapKey
        // succeeds.
        ASSERT_TRUE(SdlInput::MapKey(c.sdl, k)) << c.sdl;
        EXPECT_EQ(k, c.key) << c.sdl;
    }
}

TEST_F(SdlInputTest, LosingFocusOrMinimisingMakesTheAppInactiveAndReleasesWhatWasHeld) {
    EXPECT_TRUE(sdl.active());
    Mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
    Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f);
    Pump();
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Pump();
    EXPECT_FALSE(sdl.active());
    // What was held is checked one frame after the loss, since a touch that has just ended can
    // still be listed in the frame that ends it.
    Pump();
    EXPECT_FALSE(w.input().GetMouseButton(0));
    EXPECT_EQ(w.input().touchCount(), 0);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Pump();
    EXPECT_TRUE(sdl.active());

    // Minimising is a window event, with its id inside SDL_WINDOWEVENT, while entering the
    // background is an event type of its own. `window` picks how `away` and `back` are sent.
    struct Case {
        Uint32 away, back;
        bool window;
    };
    for (Case c : {Case{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, true},
                   Case{SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERFOREGROUND, false}}) {
        if (c.window) {
            Window(static_cast<Uint8>(c.away));
        } else {
            SDL_Event e{};
            e.type = c.away;
            Push(e);
        }
        Pump();
        EXPECT_FALSE(sdl.active()) << c.away;
        if (c.window) {
            Window(static_cast<Uint8>(c.back));
        } else {
            SDL_Event e{};
            e.type = c.back;
            Push(e);
        }
        Pump();
        EXPECT_TRUE(sdl.active()) << c.back;
    }
}

TEST_F(SdlInputTest, ClosingTheWindowAsksToQuit) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    Push(e);
    EXPECT_TRUE(Pump().quit);
    // The quit request is not kept: a pump that sees no SDL_QUIT reports false again.
    EXPECT_FALSE(Pump().quit);
}

}  // namespace
