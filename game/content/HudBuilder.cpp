#include "game/content/HudBuilder.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/content/HudPictures.h"
#include "game/content/SettingsBuilder.h"
#include "game/content/SwipeHint.h"
#include "game/content/UiKit.h"
#include "game/ui/Label.h"
#include "game/ui/Picture.h"
#include "game/ui/PlayUI.h"
#include "game/ui/UiPalette.h"

namespace {

using engine::Vec2;
using engine::Vec4;
using uikit::LabelStyle;
using uikit::Placement;
namespace pal = palette;

// [SECTION] looks: canvas pixels on the 1080 x 1920 reference, anchored to the screen's edges
//
// Projectiles come into the picture across its top and down both sides to the warrior's chest, and a player
// has to see them from their first frames: what the HUD shows while they fly (the coins, the wave bar, the
// praise, the warning, the trial controls) stands in the strip below his chest, around his legs. What shows
// only before play (the level's caption, the drag hint) or in the throw keeps its place over the view.
constexpr Vec2 kTop{0.5f, 1.f}, kBottom{0.5f, 0.f}, kBottomLeft{0.f, 0.f}, kBottomRight{1.f, 0.f};
const Placement kLevelText = Placement::At(kTop, {0.f, -170.f}, {900.f, 150.f});
constexpr float kLevelSize = 104.f;
const Placement kRibbon = Placement::At(kTop, {0.f, -176.f}, {600.f, 138.f});  // the start picture
const Vec4 kRibbonColor = engine::ui::Rgb(0x1B2A41, 0.32f);
const Placement kCoinBar = Placement::At(kBottomRight, {-36.f, 52.f}, {330.f, 100.f});
constexpr float kCoinSize = 64.f;
// Over a place of the 3D view, `fromBottom` up the reference: kept at its distance from the screen's centre,
// as the view keeps its framing about the centre at every shape (a taller screen adds sky and ground).
Placement OverView(float fromBottom, Vec2 size) {
    return {Vec2(0.5f), Vec2(0.5f), {0.5f, 0.f}, {0.f, fromBottom - 960.f}, size};
}
const Placement kTipText = OverView(880.f, {960.f, 100.f});
constexpr float kTipSize = 56.f;
const Placement kDragTips = OverView(740.f, {960.f, 110.f});
constexpr float kDragSize = 66.f;
const Placement kGuide = OverView(610.f, {600.f, 120.f});
constexpr float kSwipe = 170.f;  // how far the hand travels each way
const Placement kShopButton = Placement::At(kBottomLeft, {40.f, 48.f}, {250.f, 130.f});
const Placement kSettingsButton = Placement::At(kBottomLeft, {310.f, 48.f}, {130.f, 130.f});
const Placement kNextButton = Placement::At(kBottom, {0.f, 150.f}, {560.f, 160.f});
const Placement kThrowGuide = OverView(760.f, {300.f, 420.f});

// The wave bar in the bottom-left corner, where the shop and settings buttons stood before play (it shows
// only once play is under way), clear of the coins; its three flags stand on it at the end of each wave's
// share.
const Placement kWaveBar = Placement::At(kBottomLeft, {40.f, 72.f}, {600.f, 44.f});
const Vec4 kBarTrack = engine::ui::Rgb(0x1B2A41, 0.4f);
constexpr int kFlagCount = 3;
constexpr float kPoleHeight = 96.f, kPoleWidth = 10.f;
constexpr Vec2 kCloth{64.f, 42.f};
const Vec4 kPole = engine::ui::Rgb(0xFFFFFF, 0.95f);
const Vec4 kCloth0 = engine::ui::Rgb(0xFF5A4E);  // the flags of the waves won, red as the squad's colours

// The praise above the bar, over the warrior's legs, drawn at three quarters of its size; the final-wave
// warning in the same place (they never show together).
const Placement kPraise = Placement::At(kBottom, {0.f, 200.f}, {800.f, 190.f});
constexpr float kPraiseScale = 0.75f;
struct Praise {
    const char* word;
    Vec4 face, edge;
};
// English first, the other language from index 3 on.
const Praise kPraises[] = {
    {"PERFECT!", pal::kCoins, pal::kCoinsEdge},         {"GREAT!", pal::kPrimary, pal::kPrimaryEdge},
    {"AWESOME!", pal::kSecondary, pal::kSecondaryEdge}, {"完美！", pal::kCoins, pal::kCoinsEdge},
    {"太棒了！", pal::kPrimary, pal::kPrimaryEdge},     {"真厉害！", pal::kSecondary, pal::kSecondaryEdge},
};
const Placement kWarning = Placement::At(kBottom, {0.f, 196.f}, {600.f, 150.f});
const Vec4 kWarningColor = engine::ui::Rgb(0xD64545, 0.9f);
const Vec4 kWarningStripe = engine::ui::Rgb(0xFFC83D);
constexpr float kWarningSize = 54.f;
constexpr float kWarningRadius = 28.f;

// The trial controls, small and faint in the bottom-left corner above the shop button and the wave bar's
// flags: away from the coins, and below the rows a finger steers along.
constexpr float kTrialSize = 88.f;
const Placement kTrialCoins = Placement::At(kBottomLeft, {24.f, 210.f}, Vec2(kTrialSize));
const Placement kTrialToast = Placement::At(kBottomLeft, {124.f, 210.f}, Vec2(kTrialSize));
const Vec4 kTrialColor = engine::ui::Rgb(0x1B2A41, 0.16f);
constexpr float kTrialOpacity = 0.5f;  // the pictures on them too

// [SECTION] parts

// The drag hint's picture: a track with chevrons at both ends and a hand swiping along it.
engine::Node* DragGuide(engine::Node* root) {
    engine::Node* g = &uikit::Decor(root, "GuideImg", kGuide, Vec4(0.f), 0.f, false)->node();
    uikit::Decor(g, "Track", Placement::Center(Vec2(0.f), {440.f, 20.f}), engine::ui::Rgb(0xFFFFFF, 0.45f), 10.f);
    HudPictures::Chevron(g, "Left", {-260.f, 0.f}, -1.f, false);
    HudPictures::Chevron(g, "Right", {260.f, 0.f}, 1.f, false);
    engine::Node* touch = uikit::Group(g, "Touch", Placement::Center(Vec2(0.f), Vec2(0.f)));
    HudPictures::Halo(touch, "Halo", Vec2(0.f), 110.f);
    HudPictures::Hand(touch, "Hand", Vec2(0.f));
    touch->AddComponent<SwipeHint>()->travel = Vec2(kSwipe, 0.f);
    return g;
}

// The throw guide: an upward arrow and a hand drawing the line up the screen.
engine::Node* ThrowGuide(engine::Node* root) {
    engine::Node* g = &uikit::Decor(root, "ArrowGui", kThrowGuide, Vec4(0.f), 0.f, false)->node();
    uikit::Decor(g, "Shaft", Placement::Center({0.f, 40.f}, {18.f, 240.f}), engine::ui::Rgb(0xFFFFFF, 0.45f), 9.f);
    HudPictures::Chevron(g, "Head", {0.f, 170.f}, 1.f, true);
    engine::Node* touch = uikit::Group(g, "Touch", Placement::Center({0.f, -20.f}, Vec2(0.f)));
    HudPictures::Halo(touch, "Halo", Vec2(0.f), 110.f);
    HudPictures::Hand(touch, "Hand", Vec2(0.f));
    auto* swing = touch->AddComponent<SwipeHint>();
    swing->travel = Vec2(0.f, 90.f);
    swing->period = 2.f;
    return g;
}

void CoinCounter(PlayUI* hud, engine::Node* root) {
    engine::Node* bar = uikit::Group(root, "CoinBar", kCoinBar);
    engine::Node* icon = uikit::Coin(bar, "CoinIcon", Placement::At({0.f, 0.5f}, {0.f, 0.f}, Vec2(84.f)));
    hud->moneyIcon = icon ? icon->GetComponent<Picture>() : nullptr;
    LabelStyle style = LabelStyle::OverScene(kCoinSize);
    style.align = engine::TextAlign::Left;
    hud->coinText = uikit::Text(bar, "CoinText", "0", Placement::Fill(100.f, 0.f, 0.f, 0.f), style);
}

void WaveBar(PlayUI* hud, engine::Node* root) {
    const float r = kWaveBar.size.y * 0.5f;
    hud->progressBg = &uikit::Decor(root, "ProgressBg", kWaveBar, kBarTrack, r, false)->node();
    hud->progressimg =
        uikit::Decor(hud->progressBg, "ProgressImg", Placement::Fill(6.f, 6.f, 6.f, 6.f), pal::kCoins, r - 6.f);
    hud->progressimg->fillMethod = engine::FillMethod::Horizontal;
    hud->progressimg->SetFillAmount(0.f);
    // Poles always stand with the bar; the cloths (children of "Flags", one per wave, in order) rise up them.
    engine::Node* poles = uikit::Group(hud->progressBg, "FlagPoles", Placement::Fill());
    hud->flags = uikit::Group(hud->progressBg, "Flags", Placement::Fill());
    for (int i = 0; i < kFlagCount; ++i) {
        const float x = kWaveBar.size.x * float(i + 1) / kFlagCount - 0.5f * kWaveBar.size.x;
        const Vec2 foot{x, 0.5f * kPoleHeight - 0.5f * kWaveBar.size.y + 8.f};
        uikit::Decor(poles, "Pole" + std::to_string(i), Placement::Center(foot, {kPoleWidth, kPoleHeight}), kPole,
                     0.5f * kPoleWidth);
        uikit::Decor(poles, "Knob" + std::to_string(i),
                     Placement::Center(foot + Vec2(0.f, 0.5f * kPoleHeight), Vec2(20.f)), pal::kCoins, 10.f);
        const Vec2 cloth{x + 0.5f * kCloth.x + 0.5f * kPoleWidth, foot.y + 0.5f * kPoleHeight - 0.5f * kCloth.y - 8.f};
        Picture* flag =
            uikit::Decor(hud->flags, "Flag" + std::to_string(i), Placement::Center(cloth, kCloth), kCloth0, 8.f, false);
        flag->fillMethod = engine::FillMethod::Vertical;  // rises from the bottom
        flag->SetFillAmount(0.f);
    }
}

void PraisePictures(PlayUI* hud, engine::Node* root) {
    hud->percentImg = uikit::Decor(root, "PercentImg", kPraise, Vec4(0.f), 0.f, false);
    engine::ui::RectOf(hud->percentImg->node()).SetScale(kPraiseScale);
    int i = 0;
    for (const Praise& p : kPraises) {
        engine::Node* badge =
            HudPictures::PraiseBadge(&hud->percentImg->node(), std::string(p.word), p.word, p.face, p.edge);
        badge->SetActive(i++ == 0);
        hud->perfects.push_back(badge);
    }
}

void Warning(PlayUI* hud, engine::Node* root) {
    hud->warningBg = uikit::Decor(root, "WarningBg", kWarning, kWarningStripe, kWarningRadius, false);
    engine::Node* plate = &hud->warningBg->node();
    uikit::Decor(plate, "Face", Placement::Fill(0.f, 10.f, 0.f, 10.f), kWarningColor, kWarningRadius - 6.f);
    const float markX = 0.5f * kWarning.size.x - 56.f;
    for (float side : {-1.f, 1.f}) {
        engine::Node* mark = uikit::Coin(plate, side < 0.f ? "MarkLeft" : "MarkRight",
                                         Placement::Center({side * markX, 0.f}, Vec2(64.f)));
        if (engine::Node* bar = mark ? mark->Find("Mark") : nullptr) bar->SetActive(false);
        uikit::Text(mark, "Bang", "!", Placement::Fill(), LabelStyle::OverScene(52.f));
    }
    LabelStyle words = LabelStyle::OverScene(kWarningSize);
    words.wrap = true;  // two lines in English
    hud->warningText =
        uikit::Text(plate, "WarningText", "FINAL WAVE'S COMING!", Placement::Fill(100.f, 10.f, 100.f, 10.f), words);
}

#if BULWARK_TEST_CONTROLS
// A small round control that catches taps, with a picture of what it tries.
engine::Node* TrialControl(engine::Node* root, const char* name, const Placement& at) {
    Picture* face = uikit::Blocker(root, name, at, kTrialColor, 0.5f * at.size.y);
    face->node().AddComponent<engine::ui::Button>()->targetGraphic = face;
    face->node().AddComponent<engine::ui::CanvasGroup>()->alpha = kTrialOpacity;
    return &face->node();
}

void TrialControls(engine::Node* root) {
    engine::Node* coins = TrialControl(root, "TestFlyMoney", kTrialCoins);
    uikit::Coin(coins, "Coin", Placement::Center(Vec2(0.f), Vec2(48.f)));
    engine::Node* toast = TrialControl(root, "TestToast", kTrialToast);
    engine::Node* pill =
        &uikit::Decor(toast, "Pill", Placement::Center(Vec2(0.f), {56.f, 32.f}), engine::ui::Rgb(0xFFFFFF, 0.85f), 16.f)
             ->node();
    for (int i = -1; i <= 1; ++i)
        uikit::Decor(pill, "Dot" + std::to_string(i + 1), Placement::Center({i * 14.f, 0.f}, Vec2(8.f)), pal::kInk,
                     4.f);
}
#endif

}  // namespace

PlayUI* HudBuilder::Build(engine::Node* canvas) {
    auto* hud = uikit::Add<PlayUI>(canvas, "PlayUI", Placement::Fill());
    if (!hud) return nullptr;
    engine::Node* root = &hud->node();
    hud->playImage = &uikit::Decor(root, "PlayImage", kRibbon, kRibbonColor, kRibbon.size.y * 0.5f)->node();
    hud->levelText = uikit::Text(root, "LevelText", "LEVEL 1", kLevelText, LabelStyle::OverScene(kLevelSize));
    CoinCounter(hud, root);
    WaveBar(hud, root);
    PraisePictures(hud, root);
    Warning(hud, root);
    hud->tipText = uikit::Text(root, "TipText", "", kTipText, LabelStyle::OverScene(kTipSize), false);
    hud->dragTips = uikit::Text(root, "DragTips", "DRAG TO SHIELD", kDragTips, LabelStyle::OverScene(kDragSize), false);
    hud->guideImg = DragGuide(root);
    hud->shopBtn = uikit::NamedButton(root, "ShopBtn", "SKIN", kShopButton, GameButtons::Secondary());
    engine::Node* shopCaption = hud->shopBtn ? hud->shopBtn->Find("Label") : nullptr;
    hud->shopText = shopCaption ? shopCaption->GetComponent<engine::ui::Label>() : nullptr;
    hud->settingsBtn = SettingsBuilder::HudButton(root, kSettingsButton);
    hud->nextButton =
        uikit::NamedButton(root, "NextButton", "NEXT", kNextButton, GameButtons::Primary(), false);
    engine::Node* nextCaption = hud->nextButton ? hud->nextButton->Find("Label") : nullptr;
    hud->nextText = nextCaption ? nextCaption->GetComponent<engine::ui::Label>() : nullptr;
    hud->arrowGui = ThrowGuide(root);
#if BULWARK_TEST_CONTROLS
    TrialControls(root);
#endif
    return hud;
}
