#pragma once
// A headless world with the interface service, and a script of pointer gestures fed
// through engine::Input one frame at a time (window pixels, y up).
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HeadlessUiPainter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

using namespace engine;
using namespace engine::ui;

inline constexpr float kDt = 1.f / 60.f;

class UiWorld : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override { Log::SetEcho(true); }

    World world;
    UiSystem& ui = world.AddService<UiSystem>(world);
    HeadlessUiPainter painter;

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.Frame(kDt);
    }
    /// A finger taps (down one frame, up the next) at a window point.
    void Tap(int finger, Vec2 at) {
        world.input().FingerDown(finger, at);
        Frame();
        world.input().FingerUp(finger, at);
        Frame();
    }
    /// The mouse clicks at a window point.
    void Click(Vec2 at) {
        world.input().MouseMove(at);
        world.input().MouseButton(0, true);
        Frame();
        world.input().MouseButton(0, false);
        Frame();
    }
    /// A finger goes down at `from`, moves to `to` in `steps` frames, and lifts there.
    void Drag(int finger, Vec2 from, Vec2 to, int steps) {
        world.input().FingerDown(finger, from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            world.input().FingerMove(finger, from + (to - from) * (float(i) / float(steps)));
            Frame();
        }
        world.input().FingerUp(finger, to);
        Frame();
    }
    /// A canvas with a counting button at `center` (canvas pixels from the canvas centre).
    Button* CountingButton(Node* parent, std::string name, Vec2 center, Vec2 size, int& clicks) {
        Button* b = MakeButton(parent, name, Placement::Center(center, size));
        b->onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
    /// Draws every canvas into the recording painter; returns the image draws in order.
    std::vector<UiImageDraw> Draw() {
        painter.Clear();
        ui.Draw(painter);
        std::vector<UiImageDraw> out;
        for (auto& r : painter.images()) out.push_back(r.draw);
        return out;
    }
};

/// The window point at the centre of the canvas with the default 1080 x 1920 window.
inline Vec2 Mid(Vec2 offset = Vec2(0.f)) { return Vec2(540.f, 960.f) + offset; }

}  // namespace uitest
