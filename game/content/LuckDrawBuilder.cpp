#include "game/content/LuckDrawBuilder.h"

#include <cmath>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/content/UiKit.h"
#include "game/core/GameManager.h"
#include "game/economy/ItemIcons.h"
#include "game/economy/LuckPanel.h"
#include "game/ui/L.h"
#include "game/ui/Label.h"
#include "game/ui/Picture.h"
#include "game/ui/UiPalette.h"

namespace {

using engine::Vec2;
using engine::Vec4;
using engine::ui::ButtonStyle;
using engine::ui::Rgb;
using uikit::LabelStyle;
using uikit::Placement;
namespace pal = palette;

// [SECTION] looks: canvas pixels on the 1080 x 1920 reference, the wheel centred a little above the middle
constexpr Vec2 kWheelCentre{0.f, 60.f};
// The title clear of the coin counter in the top-right corner (its coin reaches 812 above the middle).
const Placement kTitle = Placement::Center({0.f, 735.f}, {1000.f, 170.f});
constexpr float kTitleSize = 120.f;
const Placement kWheelLine = Placement::Center({0.f, 612.f}, {1000.f, 100.f});
constexpr float kWheelLineSize = 56.f;
// The wheel is laid out in its own units (slot icons 150 and 180 from the centre) and scaled up.
constexpr float kWheelUnits = 300.f;  // the slots' radius in wheel units
constexpr float kWheelScale = 1.3f;   // canvas pixels per wheel unit
constexpr float kPlateRadius = kWheelUnits * kWheelScale + 12.f;
constexpr float kSmallRimRadius = kPlateRadius + 48.f;
constexpr float kBigRimRadius = kPlateRadius + 62.f;
const Vec2 kCoinIcon{100.f};
constexpr float kSlotLabelRise = 86.f;  // the caption above the icon, towards the rim
constexpr float kSlotLabelSize = 30.f;
const Vec4 kPlate = Rgb(0x2E5AAC);  // seen through a blinking slot
const Vec4 kDivider = Rgb(0xD99A00);
const Vec4 kSmallRim = Rgb(0x1F7FC4), kSmallRimFace = Rgb(0x3FA9F5);
const Vec4 kBigRim = Rgb(0xB36B00), kBigRimFace = Rgb(0xFFC83D);
const Vec4 kBulbOn = Rgb(0xFFF4B0), kBulbWhite = Rgb(0xFFFFFF);
constexpr int kSmallBulbs = 12, kBigBulbs = 18;
const Vec4 kPointer = Rgb(0xD64545), kPointerEdge = Rgb(0x9E2F2F);
const Placement kBigBanner = Placement::Center({0.f, -kBigRimRadius + 40.f}, {760.f, 190.f});
const Placement kPrizeGlow = Placement::Center(kWheelCentre, Vec2(560.f));
constexpr float kPrizePicture = 300.f;
constexpr float kPrizeTextSize = 80.f;
const Placement kMainButton = Placement::Center({0.f, -640.f}, {600.f, 170.f});
const Placement kNoThanks = Placement::Center({0.f, -820.f}, {560.f, 120.f});
constexpr float kButtonText = 64.f;
const char* const kBigTurntablePictures[] = {"LuckPrefab/img_superturntable_cn", "LuckPrefab/img_superturntable_en"};
const char* const kSlotPictures[] = {"LuckPrefab/img_turntable_slot_white", "LuckPrefab/img_turntable_slot_blue"};

engine::ui::Label* CaptionOf(engine::Node* button) {
    engine::Node* caption = button ? button->Find("Label") : nullptr;
    return caption ? caption->GetComponent<engine::ui::Label>() : nullptr;
}

engine::ui::Button* ButtonOf(engine::Node* n) { return n ? n->GetComponent<engine::ui::Button>() : nullptr; }

void Turn(engine::Node* n, float degrees) {
    if (n) engine::ui::RectOf(*n).SetRotation(degrees);
}

// A ring of light bulbs around a rim.
void Bulbs(engine::Node* rim, int count, float radius, float size) {
    for (int i = 0; i < count; ++i) {
        const float a = 2.f * 3.14159265f * float(i) / float(count);
        const Vec2 at{radius * std::sin(a), radius * std::cos(a)};
        uikit::Decor(rim, "Bulb" + std::to_string(i), Placement::Center(at, Vec2(size)),
                     i % 2 == 0 ? kBulbOn : kBulbWhite, 0.5f * size);
    }
}

engine::Node* Rim(engine::Node* parent, const char* name, float radius, Vec4 edge, Vec4 face, int bulbs) {
    engine::Node* rim =
        &uikit::Decor(parent, name, Placement::Center(kWheelCentre, Vec2(2.f * radius)), edge, radius)->node();
    const float inner = radius - 10.f;
    uikit::Decor(rim, "Face", Placement::Center(Vec2(0.f), Vec2(2.f * inner)), face, inner);
    Bulbs(rim, bulbs, 0.5f * (radius + kPlateRadius), 26.f);
    return rim;
}

// One slot: its wedge (the slot's background picture, turned with the slot) with the icon and its caption.
void Slot(engine::Node* wheel, LuckPanel* panel, int k) {
    engine::Node* slot = uikit::Group(wheel, "Slot" + std::to_string(k), Placement::Center(Vec2(0.f), Vec2(0.f)));
    Turn(slot, -60.f * float(k));  // clockwise from the pointer: a counter-clockwise turn brings it up
    const float d = 2.f * kWheelUnits;
    Picture* wedge = uikit::Decor(slot, "SlotBg", Placement::Center(Vec2(0.f), Vec2(d)), Vec4(1.f));
    wedge->SetPicture(kSlotPictures[k % 2]);
    Picture* icon = uikit::Decor(&wedge->node(), "Icon", Placement::Center({0.f, 150.f}, kCoinIcon), Vec4(1.f));
    icon->preserveAspect = true;
    LabelStyle style = k % 2 == 0 ? LabelStyle::OnPanel(kSlotLabelSize) : LabelStyle::OverScene(kSlotLabelSize);
    uikit::Text(&icon->node(), "Label", "", Placement::Center({0.f, kSlotLabelRise}, {240.f, 44.f}), style);
    panel->itemImageList[k] = icon;
}

// Thin gold spokes on the borders between the slots, over the wedges.
void Spokes(engine::Node* wheel) {
    engine::Node* spokes = uikit::Group(wheel, "Spokes", Placement::Center(Vec2(0.f), Vec2(0.f)));
    const Placement spoke{Vec2(0.5f), Vec2(0.5f), Vec2(0.5f, 0.f), Vec2(0.f), {6.f, kWheelUnits}};  // from the centre
    for (int k = 0; k < LuckPanel::kSlots; ++k)
        Turn(&uikit::Decor(spokes, "Spoke" + std::to_string(k), spoke, kDivider, 3.f)->node(), 30.f - 60.f * float(k));
}

void Pointer(engine::Node* parent, LuckPanel* panel) {
    const Vec2 tip = kWheelCentre + Vec2(0.f, kPlateRadius - 40.f);
    engine::Node* pointer = uikit::Group(parent, "TurntablePointer", Placement::Center(tip, Vec2(0.f)));
    // A diamond whose lower half points into the wheel, under a round cap.
    Picture* edge = uikit::Decor(pointer, "Edge", Placement::Center({0.f, 46.f}, Vec2(84.f)), kPointerEdge, 10.f);
    Turn(&edge->node(), 45.f);
    Picture* face = uikit::Decor(pointer, "Face", Placement::Center({0.f, 50.f}, Vec2(68.f)), kPointer, 8.f);
    Turn(&face->node(), 45.f);
    uikit::Decor(pointer, "Cap", Placement::Center({0.f, 96.f}, Vec2(88.f)), kPointerEdge, 44.f);
    uikit::Decor(pointer, "CapFace", Placement::Center({0.f, 98.f}, Vec2(70.f)), kPointer, 35.f);
    uikit::Decor(pointer, "Shine", Placement::Center({-10.f, 108.f}, Vec2(20.f)), Rgb(0xFFFFFF, 0.7f), 10.f);
    panel->turntablePointer = pointer;
}

void Core(engine::Node* parent, LuckPanel* panel) {
    engine::Node* core = uikit::Coin(parent, "TurntableCore", Placement::Center(kWheelCentre, Vec2(150.f)));
    panel->turntable_core = core;
}

void Wheel(engine::Node* panelRoot, LuckPanel* panel) {
    engine::Node* turntable = uikit::Group(panelRoot, "Turntable", Placement::Fill());
    panel->turntable = turntable;
    panel->smallBg = Rim(turntable, "SmallBg", kSmallRimRadius, kSmallRim, kSmallRimFace, kSmallBulbs);
    panel->bigBg = Rim(turntable, "BigBg", kBigRimRadius, kBigRim, kBigRimFace, kBigBulbs);
    panel->BigTurntableImg = uikit::Decor(panel->bigBg.get(), "BigTurntableImg", kBigBanner, Vec4(1.f));
    panel->BigTurntableImg->preserveAspect = true;
    panel->BigTurntableImg->SetPicture(kBigTurntablePictures[1]);
    panel->BigTurntableBgs.assign(std::begin(kBigTurntablePictures), std::end(kBigTurntablePictures));
    panel->turntable_bg = &uikit::Decor(turntable, "TurntableBg",
                                        Placement::Center(kWheelCentre, Vec2(2.f * kPlateRadius)), kPlate, kPlateRadius)
                               ->node();
    engine::Node* prizes = uikit::Group(turntable, "Prizes", Placement::Center(kWheelCentre, Vec2(0.f)));
    panel->prizes = prizes;
    engine::Node* wheel = uikit::Group(prizes, "Wheel", Placement::Center(Vec2(0.f), Vec2(0.f)));
    engine::ui::RectOf(*wheel).SetScale(kWheelScale);
    for (int k = 0; k < LuckPanel::kSlots; ++k) Slot(wheel, panel, k);
    Spokes(wheel);
    Core(turntable, panel);
    Pointer(turntable, panel);
}

void PrizePopUp(engine::Node* root, LuckPanel* panel) {
    Picture* glow = uikit::Decor(root, "PrizePanel", kPrizeGlow, Rgb(0xFFF4B0, 0.96f), 0.5f * kPrizeGlow.size.x, false);
    panel->prizePanel = &glow->node();
    uikit::Decor(&glow->node(), "Ring", Placement::Center(Vec2(0.f), Vec2(500.f)), pal::kWhite, 250.f);
    panel->prizeShowImage =
        uikit::Decor(&glow->node(), "PrizeShowImage", Placement::Center({0.f, 40.f}, Vec2(kPrizePicture)), Vec4(1.f));
    panel->prizeShowImage->preserveAspect = true;
    panel->PrizeText = uikit::Text(&glow->node(), "PrizeText", "", Placement::Center({0.f, -170.f}, {520.f, 110.f}),
                                   LabelStyle::OnPanel(kPrizeTextSize));
}

// The spin behind an advertisement: the coins button with a small "play" mark before its caption.
engine::Node* LookAdButton(engine::Node* root) {
    engine::Node* button =
        uikit::NamedButton(root, "LookAdButton", L::_("SPIN"), kMainButton, GameButtons::Coins(), false);
    Picture* mark =
        uikit::Decor(button, "AdMark", Placement::At({0.f, 0.5f}, {40.f, 6.f}, {76.f, 56.f}), Rgb(0xFFFFFF), 14.f);
    Picture* play =
        uikit::Decor(&mark->node(), "Play", Placement::Center({-2.f, 0.f}, Vec2(24.f)), pal::kCoinsEdge, 3.f);
    Turn(&play->node(), 45.f);
    uikit::Decor(&mark->node(), "Cut", Placement::Center({-16.f, 0.f}, {16.f, 40.f}), Rgb(0xFFFFFF));
    return button;
}

void Buttons(engine::Node* root, LuckPanel* panel) {
    engine::Node* go = uikit::NamedButton(root, "GoButton", L::_("SPIN"), kMainButton, GameButtons::Primary(), false);
    engine::Node* ad = LookAdButton(root);
    engine::Node* reset =
        uikit::NamedButton(root, "ResetButton", L::_("GOT"), kMainButton, GameButtons::Primary(), false);
    // A caption pressed like a button: the quiet way out.
    Label* noThanks = uikit::Text(root, "NoThanks", L::_("No,Thanks"), kNoThanks, LabelStyle::OverScene(56.f), false);
    noThanks->raycastTarget = true;
    noThanks->node().AddComponent<engine::ui::Button>();
    for (engine::Node* b : {go, ad, reset}) CaptionOf(b)->fontSize = kButtonText;
    panel->go = ButtonOf(go);
    panel->lookAdButton = ButtonOf(ad);
    panel->resetButton = ButtonOf(reset);
    panel->noThanks = ButtonOf(&noThanks->node());
    panel->goBtnSpinText = CaptionOf(go);
    panel->lookAdSpinText = CaptionOf(ad);
    panel->gainBtnText = CaptionOf(reset);
    panel->noThankText = noThanks;
    panel->go->onClick.AddListener([panel] { panel->LuckyDraw(); });
    panel->lookAdButton->onClick.AddListener([panel] { panel->LookAd(); });
    panel->resetButton->onClick.AddListener([panel] { panel->GainPrize(); });
}

}  // namespace

void LuckDrawBuilder::Build(engine::Node* canvas, GameManager* gm) {
    gm->luckDrawUIBg = &uikit::Blocker(canvas, "LuckDrawUIBg", Placement::Fill(), pal::kDimMask, 0.f, false)->node();
    auto* panel = uikit::Add<LuckPanel>(canvas, "LuckDrawUI", Placement::Fill(), false);
    gm->luckDrawUI = &panel->node();
    gm->luckPanel = panel;
    engine::Node* root = &panel->node();
    panel->itemIcons = root->AddComponent<ItemIcons>();
    panel->titleText = uikit::Text(root, "TitleText", L::_("LUCKY DRAW"), kTitle, LabelStyle::OverScene(kTitleSize));
    engine::Node* area = uikit::Group(root, "TurntablePanel", Placement::Fill());
    panel->turntablePanel = area;
    panel->turntableText = &uikit::Text(area, "TurntableText", L::_("Spin the wheel, win a prize!"), kWheelLine,
                                        LabelStyle::OverScene(kWheelLineSize))
                                ->node();
    panel->superturntable_title = &uikit::Text(area, "SuperTitle", L::_("LAST SPIN, SUPER PRIZE!"), kWheelLine,
                                               LabelStyle::OverScene(kWheelLineSize), false)
                                       ->node();
    Wheel(area, panel);
    PrizePopUp(root, panel);
    Buttons(root, panel);
    // The balance is the controller's counter outside play, drawn over the overlay (the coins fly to it).
    panel->coinsText = gm->coinsText;
    panel->coin = gm->coinsText ? &gm->coinsText->node() : nullptr;
    if (gm->coinsText) gm->coinsText->node().SetAsLastSibling();
}
