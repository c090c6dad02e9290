/*
 * Builds the in-game HUD as a tree of nodes under one PlayUI element and stores in its fields the
 * parts that change during play. Build creates the root, then calls one helper per group; each
 * helper adds its nodes under the root and fills in its own fields. Sizes, places and colours come
 * mostly from the HUD look, with small offsets written here. Parts created with a trailing `false`
 * start hidden, and showing them is left to whoever drives the PlayUI.
 */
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
#include "game/looks/Looks.h"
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

// The look: assets/looks/hud.json (game/looks/HudLook.h). The wave bar has one flag per wave.
const HudLook& Look() { return Looks::Get().hud; }
constexpr int kFlagCount = 3;

// [SECTION] parts

// The drag hint's picture: a track with chevrons at both ends and a hand swiping along it.
engine::Node* DragGuide(engine::Node* root) {
    // A fully transparent picture serves as the container, so showing or hiding this one node
    // takes the track, chevrons and hand with it.
    engine::Node* g = &uikit::Decor(root, "GuideImg", Look().guide, Vec4(0.f), 0.f, false)->node();
    // A corner radius of half the height gives the track fully round ends.
    uikit::Decor(g, "Track", Look().guideTrack, Look().guideColor, 0.5f * Look().guideTrack.size.y);
    HudPictures::Chevron(g, "Left", {-Look().chevronX, 0.f}, -1.f, false);
    HudPictures::Chevron(g, "Right", {Look().chevronX, 0.f}, 1.f, false);
    // A group of no size at the centre: the halo and the fingertip both sit at its origin, so
    // SwipeHint moves them as one.
    engine::Node* touch = uikit::Group(g, "Touch", Placement::Center(Vec2(0.f), Vec2(0.f)));
    HudPictures::Halo(touch, "Halo", Vec2(0.f), Look().handHalo);
    HudPictures::Hand(touch, "Hand", Vec2(0.f));
    touch->AddComponent<SwipeHint>()->travel = Vec2(Look().swipe, 0.f);
    return g;
}

// The throw guide: an upward arrow and a hand drawing the line up the screen.
engine::Node* ThrowGuide(engine::Node* root) {
    engine::Node* g = &uikit::Decor(root, "ArrowGui", Look().throwGuide, Vec4(0.f), 0.f, false)->node();
    // The shaft stands upright, so its rounding comes from its width rather than its height as in
    // the drag track.
    uikit::Decor(g, "Shaft", Look().throwShaft, Look().guideColor, 0.5f * Look().throwShaft.size.x);
    HudPictures::Chevron(g, "Head", {0.f, 170.f}, 1.f, true);
    engine::Node* touch = uikit::Group(g, "Touch", Placement::Center({0.f, -20.f}, Vec2(0.f)));
    HudPictures::Halo(touch, "Halo", Vec2(0.f), Look().handHalo);
    HudPictures::Hand(touch, "Hand", Vec2(0.f));
    // The same hint as in DragGuide, but travelling 90 units vertically from a start 20 below the
    // centre, with its own period.
    auto* swing = touch->AddComponent<SwipeHint>();
    swing->travel = Vec2(0.f, 90.f);
    swing->period = 2.f;
    return g;
}

// The icon may be missing, in which case moneyIcon is null. The amount is left-aligned, so it
// grows to the right, away from its start, as digits are added.
void CoinCounter(PlayUI* hud, engine::Node* root) {
    engine::Node* bar = uikit::Group(root, "CoinBar", Look().coinBar);
    engine::Node* icon = uikit::Coin(bar, "CoinIcon", Look().coinIcon);
    hud->moneyIcon = icon ? icon->GetComponent<Picture>() : nullptr;
    LabelStyle style = LabelStyle::OverScene(Look().coinSize);
    style.align = engine::TextAlign::Left;
    hud->coinText = uikit::Text(bar, "CoinText", "0", Placement::Fill(Look().coinTextInset, 0.f, 0.f, 0.f), style);
}

// The fill is inset on all sides and its corner radius is reduced by the same inset, which keeps
// its round ends parallel to those of the track. Both the fill and the flags start at a fill
// amount of 0.
void WaveBar(PlayUI* hud, engine::Node* root) {
    const HudLook& look = Look();
    const Vec2 bar = look.waveBar.size;
    const float r = bar.y * 0.5f, inset = look.barInset;
    hud->progressBg = &uikit::Decor(root, "ProgressBg", look.waveBar, look.barTrack, r, false)->node();
    hud->progressimg = uikit::Decor(hud->progressBg, "ProgressImg", Placement::Fill(inset, inset, inset, inset),
                                    look.barFill, r - inset);
    hud->progressimg->fillMethod = engine::FillMethod::Horizontal;
    hud->progressimg->SetFillAmount(0.f);
    // Poles always stand with the bar; the cloths (children of "Flags", one per wave, in order) rise up them.
    engine::Node* poles = uikit::Group(hud->progressBg, "FlagPoles", Placement::Fill());
    hud->flags = uikit::Group(hud->progressBg, "Flags", Placement::Fill());
    const float poleH = look.poleHeight, poleW = look.poleWidth;
    for (int i = 0; i < kFlagCount; ++i) {
        // Measured from the bar's centre, with a pole at the end of each equal share. A bar 600
        // wide puts the poles at -100, 100 and 300, so the last one stands at the right end.
        const float x = bar.x * float(i + 1) / kFlagCount - 0.5f * bar.x;
        // Despite its name this is the pole's centre. The pole's lower end comes 8 units above the
        // bar's bottom edge: with a bar 40 high and a pole of 100, the centre is at 38 and the
        // pole runs from -12 to 88.
        const Vec2 foot{x, 0.5f * poleH - 0.5f * bar.y + 8.f};
        uikit::Decor(poles, "Pole" + std::to_string(i), Placement::Center(foot, {poleW, poleH}), look.pole,
                     0.5f * poleW);
        uikit::Decor(poles, "Knob" + std::to_string(i),
                     Placement::Center(foot + Vec2(0.f, 0.5f * poleH), Vec2(look.knobSize)), look.knob,
                     0.5f * look.knobSize);
        // The cloth's left edge touches the pole's right side and its top is 8 units below the
        // pole's top. With the pole top at 88 and a cloth 30 high, its centre is at 65 and its top
        // at 80.
        const Vec2 cloth{x + 0.5f * look.cloth.x + 0.5f * poleW, foot.y + 0.5f * poleH - 0.5f * look.cloth.y - 8.f};
        // The cloth is both hidden and empty at first, so raising a flag takes showing it as well
        // as growing its fill.
        Picture* flag = uikit::Decor(hud->flags, "Flag" + std::to_string(i), Placement::Center(cloth, look.cloth),
                                     look.clothColor, 8.f, false);
        flag->fillMethod = engine::FillMethod::Vertical;  // rises from the bottom
        flag->SetFillAmount(0.f);
    }
}

// The badges share one transparent parent, so a single scale on it resizes them all. They overlap
// at its centre, so just the first starts active; `perfects` receives them in the order of the
// look's list, and showing another means switching the current one off.
void PraisePictures(PlayUI* hud, engine::Node* root) {
    hud->percentImg = uikit::Decor(root, "PercentImg", Look().praise, Vec4(0.f), 0.f, false);
    engine::ui::RectOf(hud->percentImg->node()).SetScale(Look().praiseScale);
    int i = 0;
    for (const PraiseLook& p : Look().praises) {
        engine::Node* badge = HudPictures::PraiseBadge(&hud->percentImg->node(), p.word, p.word, p.face, p.edge);
        badge->SetActive(i++ == 0);
        hud->perfects.push_back(badge);
    }
}

// The plate itself has the stripe colour and the face over it is inset by 10 on two opposite
// sides, which leaves a band of stripe along each.
void Warning(PlayUI* hud, engine::Node* root) {
    hud->warningBg = uikit::Decor(root, "WarningBg", Look().warning, Look().warningStripe, Look().warningRadius, false);
    engine::Node* plate = &hud->warningBg->node();
    uikit::Decor(plate, "Face", Placement::Fill(0.f, 10.f, 0.f, 10.f), Look().warningColor, Look().warningRadius - 6.f);
    // Each mark's centre lies 56 units in from its end of the plate: for a plate 800 wide, at -344
    // and 344.
    const float markX = 0.5f * Look().warning.size.x - 56.f;
    for (float side : {-1.f, 1.f}) {
        engine::Node* mark = uikit::Coin(plate, side < 0.f ? "MarkLeft" : "MarkRight",
                                         Placement::Center({side * markX, 0.f}, Vec2(Look().warningMark)));
        // The mark borrows the coin picture. The coin's own "Mark" child, if there is one, is
        // hidden so that the "!" takes its place.
        if (engine::Node* bar = mark ? mark->Find("Mark") : nullptr) bar->SetActive(false);
        uikit::Text(mark, "Bang", "!", Placement::Fill(), LabelStyle::OverScene(Look().warningBang));
    }
    LabelStyle words = LabelStyle::OverScene(Look().warningSize);
    words.wrap = true;  // two lines in English
    // The 100 unit side insets keep the words off the marks as long as a mark is at most 88 wide,
    // since its centre is 56 from the edge.
    hud->warningText =
        uikit::Text(plate, "WarningText", "FINAL WAVE'S COMING!", Placement::Fill(100.f, 10.f, 100.f, 10.f), words);
}

#if BULWARK_TEST_CONTROLS
// A small round control that catches taps, with a picture of what it tries.
engine::Node* TrialControl(engine::Node* root, const char* name, const Placement& at) {
    // The control is round only if `at` is square, because the radius is half its height. No
    // action is attached to the button here.
    Picture* face = uikit::Blocker(root, name, at, Look().trialColor, 0.5f * at.size.y);
    face->node().AddComponent<engine::ui::Button>()->targetGraphic = face;
    face->node().AddComponent<engine::ui::CanvasGroup>()->alpha = Look().trialOpacity;
    return &face->node();
}

void TrialControls(engine::Node* root) {
    engine::Node* coins = TrialControl(root, "TestFlyMoney", Look().trialCoins);
    uikit::Coin(coins, "Coin", Placement::Center(Vec2(0.f), Vec2(48.f)));
    engine::Node* toast = TrialControl(root, "TestToast", Look().trialToast);
    engine::Node* pill =
        &uikit::Decor(toast, "Pill", Placement::Center(Vec2(0.f), {56.f, 32.f}), engine::ui::Rgb(0xFFFFFF, 0.85f), 16.f)
             ->node();
    // Three dots at -14, 0 and 14, named Dot0 to Dot2, stand for a line of text.
    for (int i = -1; i <= 1; ++i)
        uikit::Decor(pill, "Dot" + std::to_string(i + 1), Placement::Center({i * 14.f, 0.f}, Vec2(8.f)), pal::kInk,
                     4.f);
}
#endif

}  // namespace

// Returns null if the root can't be made, before any helper uses it; the helpers rely on a valid
// root. Siblings are built back to front, so changing the order of the calls can change what
// covers what.
PlayUI* HudBuilder::Build(engine::Node* canvas) {
    auto* hud = uikit::Add<PlayUI>(canvas, "PlayUI", Placement::Fill());
    if (!hud) return nullptr;
    engine::Node* root = &hud->node();
    hud->playImage =
        &uikit::Decor(root, "PlayImage", Look().ribbon, Look().ribbonColor, Look().ribbon.size.y * 0.5f)->node();
    hud->levelText =
        uikit::Text(root, "LevelText", "LEVEL 1", Look().levelText, LabelStyle::OverScene(Look().levelSize));
    CoinCounter(hud, root);
    WaveBar(hud, root);
    PraisePictures(hud, root);
    Warning(hud, root);
    hud->tipText = uikit::Text(root, "TipText", "", Look().tipText, LabelStyle::OverScene(Look().tipSize), false);
    hud->dragTips =
        uikit::Text(root, "DragTips", "DRAG TO SHIELD", Look().dragTips, LabelStyle::OverScene(Look().dragSize), false);
    hud->guideImg = DragGuide(root);
    hud->shopBtn = uikit::NamedButton(root, "ShopBtn", "SKIN", Look().shopButton, GameButtons::Secondary());
    // The caption is the button's child named "Label". If the button or that child is missing, the
    // text field is null, so its users have to allow for that; the next button below works the
    // same way.
    engine::Node* shopCaption = hud->shopBtn ? hud->shopBtn->Find("Label") : nullptr;
    hud->shopText = shopCaption ? shopCaption->GetComponent<engine::ui::Label>() : nullptr;
    hud->settingsBtn = SettingsBuilder::HudButton(root, Look().settingsButton);
    hud->nextButton = uikit::NamedButton(root, "NextButton", "NEXT", Look().nextButton, GameButtons::Primary(), false);
    engine::Node* nextCaption = hud->nextButton ? hud->nextButton->Find("Label") : nullptr;
    hud->nextText = nextCaption ? nextCaption->GetComponent<engine::ui::Label>() : nullptr;
    hud->arrowGui = ThrowGuide(root);
#if BULWARK_TEST_CONTROLS
    TrialControls(root);
#endif
    return hud;
}
