// The interface's per-frame cost on a shop-sized screen: a dimmed panel with a
// scroll view of tiles (an image, a label and a button each), page dots and buttons.
#include <benchmark/benchmark.h>

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/HeadlessUiPainter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiSample.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;
using namespace engine::ui;

struct Screen {
    explicit Screen(int tiles) {
        Log::SetEcho(false);
        Node* canvas = MakeCanvas(world);
        MakeMask(canvas);
        Image* panel = MakePanel(canvas, "Shop", Placement::Center(Vec2(0.f), Vec2(1000.f, 1600.f)));
        scroll = MakeScrollView(&panel->node(), "Grid", Placement::Center(Vec2(0.f, 100.f), Vec2(900.f, 900.f)),
                                300.f * float((tiles + 2) / 3));
        for (int i = 0; i < tiles; ++i) {
            const Vec2 at(150.f + 300.f * float(i / 3), 300.f - 300.f * float(i % 3));
            Image* tile = MakeImage(&scroll->content->node(), "Tile", Placement::At(Vec2(0.f, 0.5f), at, Vec2(260.f)),
                                    Vec4(1.f), 24.f);
            MakeImage(&tile->node(), "Icon", Placement::Center(Vec2(0.f, 20.f), Vec2(180.f)), Rgb(0x3FA9F5))
                ->raycastTarget = false;
            MakeLabel(&tile->node(), "Name", "Shield 盾",
                      Placement::At(Vec2(0.5f, 0.f), Vec2(0.f, 30.f), Vec2(240.f, 50.f)), LabelStyle::OnPanel(36.f));
            tile->node().AddComponent<Button>()->targetGraphic = tile;
        }
        for (int i = 0; i < 3; ++i)
            MakeButton(&panel->node(), "Button",
                       Placement::Center(Vec2(-300.f + 300.f * float(i), -600.f), Vec2(260.f, 140.f)));
        world.Frame(1.f / 60.f);
    }
    World world;
    UiSystem& ui = world.AddService<UiSystem>(world);
    HeadlessUiPainter painter;
    ScrollRect* scroll = nullptr;
};

// One frame of the interface with a finger dragging the grid: events, ticks and layout.
void BM_FrameWhileDragging(benchmark::State& state) {
    Screen s(int(state.range(0)));
    float x = 540.f;
    s.world.input().FingerDown(0, {x, 1060.f});
    s.world.Frame(1.f / 60.f);
    for (auto _ : state) {
        x = x < 100.f ? 980.f : x - 7.f;
        s.world.input().FingerMove(0, {x, 1060.f});
        s.world.Frame(1.f / 60.f);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameWhileDragging)->Arg(27)->Arg(90)->Arg(300);

// Drawing every canvas into a recording painter.
void BM_Draw(benchmark::State& state) {
    Screen s(int(state.range(0)));
    for (auto _ : state) {
        s.painter.Clear();
        s.ui.Draw(s.painter);
        benchmark::DoNotOptimize(s.painter.images().data());
    }
}
BENCHMARK(BM_Draw)->Arg(27)->Arg(90)->Arg(300);

// The game's question every frame: is this finger over the interface?
void BM_PointerOverUi(benchmark::State& state) {
    Screen s(int(state.range(0)));
    s.world.input().FingerDown(0, {540.f, 200.f});  // below the grid, on the panel
    s.world.Frame(1.f / 60.f);
    for (auto _ : state) benchmark::DoNotOptimize(s.world.input().IsPointerOverUi(0));
}
BENCHMARK(BM_PointerOverUi)->Arg(27)->Arg(90)->Arg(300);

}  // namespace
