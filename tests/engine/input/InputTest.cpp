// The input state a script feeds frame by frame.
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"

using namespace engine;

// Feeds raw finger, mouse and key events into an Input and checks what a game would read after
// each BeginFrame. Events only queue up between frames: BeginFrame turns them into phases, edges
// and held state, so each check follows one. When a press and its release arrive together, the
// press is shown first and the release one frame later. Ids outside the known keys and buttons are
// ignored when fed and read as up.
TEST(Input, TouchPhasesOverADrag) {
    Input in;
    in.FingerDown(3, {100, 200});
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.GetTouch(0).fingerId, 3);

    // Nothing was fed since the last frame, and a finger that is merely held reads as Stationary.
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);

    in.FingerMove(3, {130, 200});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(30, 0));

    in.FingerUp(3, {130, 200});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    // Ended is visible for exactly one frame; after it the touch leaves the list.
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, ATapWithinOneFrameStillBeginsAndEnds) {
    Input in;
    in.FingerDown(0, {5, 5});
    in.FingerUp(0, {5, 5});
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    // Reporting both at once would hide the press from the game, so the release waits for the next
    // frame.
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, MouseButtonEdgesAndQuickClicks) {
    Input in;
    in.MouseMove({10, 20});
    in.MouseButton(0, true);
    in.BeginFrame();
    EXPECT_EQ(in.mousePosition(), Vec2(10, 20));
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    in.BeginFrame();
    // The down edge lasts one frame while the held state goes on.
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    in.MouseButton(0, false);
    in.BeginFrame();
    EXPECT_TRUE(in.GetMouseButtonUp(0));

    in.MouseButton(0, true);
    in.MouseButton(0, false);
    in.BeginFrame();
    EXPECT_TRUE(in.GetMouseButtonDown(0)) << "a click inside one frame is seen";
    in.BeginFrame();
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    // An index outside the three buttons answers false.
    EXPECT_FALSE(in.GetMouseButton(7));
}

TEST(Input, KeysDownOnlyOnTheirFrame) {
    Input in;
    in.KeyPress(Key::Z);
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyDown(Key::Z));
    EXPECT_TRUE(in.GetKey(Key::Z));
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyDown(Key::Z));
    EXPECT_TRUE(in.GetKey(Key::Z));
    // On the release frame the up edge is set and the held state is already off.
    in.KeyRelease(Key::Z);
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyUp(Key::Z));
    EXPECT_FALSE(in.GetKey(Key::Z));
}

TEST(Input, AFingerIdReusedWithinAFrameIsANewTouch) {
    Input in;
    in.FingerDown(0, {50, 50});
    in.BeginFrame();
    in.FingerUp(0, {50, 50});
    in.FingerDown(0, {80, 80});  // the platform gives the next touch the freed id
    // This move belongs to the new touch that began at (80, 80), not to the one just lifted.
    in.FingerMove(0, {90, 80});
    in.BeginFrame();
    in.FingerUp(0, {90, 80});
    // Several frames follow because an end may be put off, as with the tap above; only after they
    // have passed does the count show whether a touch was stuck.
    in.BeginFrame();
    in.BeginFrame();
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0) << "no touch is left held for ever";
}

TEST(Input, KeysOutsideTheEnumerationReadAsUpAndAreIgnoredWhenFed) {
    // On the heap, so that a read or write past the key tables meets the sanitizer's guard.
    auto in = std::make_unique<Input>();
    const int count = static_cast<int>(Key::Count);
    // Both borders, just outside each, and values far away: Count itself is the first index that
    // is not a key.
    for (int raw : {count, count + 1, 7 * count, -1, -1000}) {
        const Key k = static_cast<Key>(raw);
        in->KeyPress(k);
        // Without this the press would still be queued and the checks below would pass for the
        // wrong reason.
        in->BeginFrame();
        EXPECT_FALSE(in->GetKeyDown(k)) << raw;
        EXPECT_FALSE(in->GetKey(k)) << raw;
        in->KeyRelease(k);
        in->BeginFrame();
        EXPECT_FALSE(in->GetKeyUp(k)) << raw;
    }
    for (int i = 0; i < count; ++i) EXPECT_FALSE(in->GetKey(static_cast<Key>(i))) << "no real key was touched";
    // Valid buttons are 0 to 2, so -1 and 3 sit right beside the range.
    for (int button : {-1, 3, 100}) {
        in->MouseButton(button, true);
        in->BeginFrame();
        EXPECT_FALSE(in->GetMouseButton(button)) << button;
    }
}
