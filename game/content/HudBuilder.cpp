#include "game/content/HudBuilder.h"

#include "engine/scene/Node.h"
#include "game/content/UiKit.h"
#include "game/ui/Label.h"
#include "game/ui/Picture.h"
#include "game/ui/PlayUI.h"

namespace {

using engine::Vec2;
using uikit::LabelStyle;
using uikit::Placement;
namespace pal = engine::ui::palette;

// [SECTION] looks: canvas pixels on the 1080 x 1920 reference, anchored to the screen's edges
constexpr Vec2 kTop{0.5f, 1.f}, kBottom{0.5f, 0.f}, kTopRight{1.f, 1.f}, kBottomLeft{0.f, 0.f};
const Placement kLevelText = Placement::At(kTop, {0.f, -170.f}, {900.f, 150.f});
constexpr float kLevelSize = 104.f;
const Placement kRibbon = Placement::At(kTop, {0.f, -176.f}, {600.f, 138.f});  // the start picture
const engine::Vec4 kRibbonColor = engine::ui::Rgb(0x1B2A41, 0.32f);
const Placement kCoinBar = Placement::At(kTopRight, {-36.f, -48.f}, {330.f, 100.f});
constexpr float kCoinSize = 64.f;
const Placement kDragTips = Placement::At(kBottom, {0.f, 740.f}, {960.f, 110.f});
constexpr float kDragSize = 66.f;
const Placement kGuide = Placement::At(kBottom, {0.f, 610.f}, {600.f, 120.f});
const Placement kShopButton = Placement::At(kBottomLeft, {40.f, 48.f}, {250.f, 130.f});
const Placement kNextButton = Placement::At(kBottom, {0.f, 150.f}, {560.f, 160.f});
const Placement kWaveBar = Placement::At(kTop, {0.f, -150.f}, {720.f, 50.f});
const Placement kThrowGuide = Placement::At(kBottom, {0.f, 760.f}, {300.f, 420.f});
const engine::Vec4 kHint = engine::ui::Rgb(0xFFFFFF, 0.9f);
const engine::Vec4 kHintTrack = engine::ui::Rgb(0xFFFFFF, 0.45f);
const engine::Vec4 kHintHalo = engine::ui::Rgb(0xFFFFFF, 0.3f);

// A chevron pointing along `dir` (+1 right, -1 left, or up when vertical), from two turned bars.
void Chevron(engine::Node* parent, const char* name, Vec2 at, float dir, bool vertical) {
    engine::Node* g = uikit::Group(parent, name, Placement::Center(at, Vec2(60.f)));
    for (float side : {1.f, -1.f}) {
        const Vec2 offset = vertical ? Vec2(side * 14.f, 0.f) : Vec2(0.f, side * 14.f);
        Picture* bar = uikit::Decor(g, side > 0.f ? "A" : "B", Placement::Center(offset, {52.f, 16.f}), kHint, 8.f);
        engine::ui::RectOf(bar->node()).SetRotation(-dir * side * 45.f);
    }
}

// A finger: a white dot in a soft halo.
void Finger(engine::Node* parent, Vec2 at) {
    engine::Node* halo = &uikit::Decor(parent, "Finger", Placement::Center(at, Vec2(128.f)), kHintHalo, 64.f)->node();
    uikit::Decor(halo, "Tip", Placement::Center(Vec2(0.f), Vec2(84.f)), kHint, 42.f);
}

// The drag hint's picture: a track with a finger on it and chevrons at both ends.
engine::Node* DragGuide(engine::Node* root) {
    engine::Node* g = &uikit::Decor(root, "GuideImg", kGuide, engine::Vec4(0.f), 0.f, false)->node();
    uikit::Decor(g, "Track", Placement::Center(Vec2(0.f), {440.f, 20.f}), kHintTrack, 10.f);
    Chevron(g, "Left", {-260.f, 0.f}, -1.f, false);
    Chevron(g, "Right", {260.f, 0.f}, 1.f, false);
    Finger(g, Vec2(0.f));
    return g;
}

// The throw guide: an upward arrow over a finger, the way the line is drawn.
engine::Node* ThrowGuide(engine::Node* root) {
    engine::Node* g = &uikit::Decor(root, "ArrowGui", kThrowGuide, engine::Vec4(0.f), 0.f, false)->node();
    uikit::Decor(g, "Shaft", Placement::Center({0.f, 40.f}, {18.f, 240.f}), kHintTrack, 9.f);
    Chevron(g, "Head", {0.f, 170.f}, 1.f, true);
    Finger(g, {0.f, -120.f});
    return g;
}

void CoinCounter(PlayUI* hud, engine::Node* root) {
    engine::Node* bar = uikit::Group(root, "CoinBar", kCoinBar);
    uikit::Coin(bar, "CoinIcon", Placement::At({0.f, 0.5f}, {0.f, 0.f}, Vec2(84.f)));
    LabelStyle style = LabelStyle::OverScene(kCoinSize);
    style.align = engine::TextAlign::Left;
    hud->coinText = uikit::Text(bar, "CoinText", "0", Placement::Fill(100.f, 0.f, 0.f, 0.f), style);
}

void WaveBar(PlayUI* hud, engine::Node* root) {
    const float r = kWaveBar.size.y * 0.5f;
    hud->progressBg = &uikit::Decor(root, "ProgressBg", kWaveBar, engine::ui::Rgb(0x1B2A41, 0.4f), r, false)->node();
    hud->progressimg =
        uikit::Decor(hud->progressBg.get(), "ProgressImg", Placement::Fill(6.f, 6.f, 6.f, 6.f), pal::kCoins, r - 6.f);
    hud->progressimg->fillMethod = engine::FillMethod::Horizontal;
    hud->progressimg->SetFillAmount(0.f);
}

}  // namespace

PlayUI* HudBuilder::Build(engine::Node* canvas) {
    auto* hud = uikit::Add<PlayUI>(canvas, "PlayUI", Placement::Fill());
    if (!hud) return nullptr;
    engine::Node* root = &hud->node();
    hud->playImage = &uikit::Decor(root, "PlayImage", kRibbon, kRibbonColor, kRibbon.size.y * 0.5f)->node();
    hud->levelText = uikit::Text(root, "LevelText", "LEVEL 1", kLevelText, LabelStyle::OverScene(kLevelSize));
    CoinCounter(hud, root);
    hud->dragTips = uikit::Text(root, "DragTips", "DRAG TO SHIELD", kDragTips, LabelStyle::OverScene(kDragSize), false);
    hud->guideImg = DragGuide(root);
    hud->shopBtn = uikit::NamedButton(root, "ShopBtn", "SKIN", kShopButton, engine::ui::ButtonStyle::Secondary());
    hud->nextButton =
        uikit::NamedButton(root, "NextButton", "NEXT", kNextButton, engine::ui::ButtonStyle::Primary(), false);
    WaveBar(hud, root);
    hud->arrowGui = ThrowGuide(root);
    return hud;
}
