/*
 * Builds the lucky-draw overlay and stores in LuckPanel and the controller the nodes they work
 * with. The panel is created first, because the helpers for the wheel, the pop-up and the buttons
 * all write into it. Creation order is also stacking order: rims, plate, slots, spokes, core and
 * pointer are made from back to front. Three button listeners pass control on to the panel, which
 * handles the spin, the advertisement and the prize.
 */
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
#include "game/looks/Looks.h"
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

// The look: assets/looks/luckdraw.json (game/looks/LuckDrawLook.h).
const LuckDrawLook& Look() { return Looks::Get().luckDraw; }

// Gives null for a null button or a missing caption. Buttons() uses the result unchecked, so it
// relies on NamedButton making a child called "Label" with a Label component.
engine::ui::Label* CaptionOf(engine::Node* button) {
    engine::Node* caption = button ? button->Find("Label") : nullptr;
    return caption ? caption->GetComponent<engine::ui::Label>() : nullptr;
}

engine::ui::Button* ButtonOf(engine::Node* n) { return n ? n->GetComponent<engine::ui::Button>() : nullptr; }

// Positive degrees turn counter-clockwise; a null node is ignored.
void Turn(engine::Node* n, float degrees) {
    if (n) engine::ui::RectOf(*n).SetRotation(degrees);
}

// A ring of light bulbs around a rim.
void Bulbs(engine::Node* rim, int count, float radius, float size) {
    for (int i = 0; i < count; ++i) {
        // Sine for x and cosine for y put bulb 0 at the top and run clockwise: with four bulbs
        // they sit at the top, right, bottom and left.
        const float a = 2.f * 3.14159265f * float(i) / float(count);
        const Vec2 at{radius * std::sin(a), radius * std::cos(a)};
        // Colours alternate by index, so the count should be even: with five bulbs, bulb 4 and
        // bulb 0 would be neighbours of the same colour.
        uikit::Decor(rim, "Bulb" + std::to_string(i), Placement::Center(at, Vec2(size)),
                     i % 2 == 0 ? Look().bulbOn : Look().bulbOff, 0.5f * size);
    }
}

// Two discs, the face 10 units smaller in radius, leave a band of the edge colour. Face and bulbs
// are children of the returned node, so hiding or moving it takes them along.
engine::Node* Rim(engine::Node* parent, const char* name, float radius, Vec4 edge, Vec4 face, int bulbs) {
    engine::Node* rim =
        &uikit::Decor(parent, name, Placement::Center(Look().wheelCentre, Vec2(2.f * radius)), edge, radius)->node();
    const float inner = radius - 10.f;
    uikit::Decor(rim, "Face", Placement::Center(Vec2(0.f), Vec2(2.f * inner)), face, inner);
    // The bulbs run midway between the plate's edge and the rim's: with a plate of radius 400 and
    // a rim of 460 they sit at 430, clear of the plate drawn over the middle.
    Bulbs(rim, bulbs, 0.5f * (radius + Look().PlateRadius()), 26.f);
    return rim;
}

// One slot: its wedge (the slot's background picture, turned with the slot) with the icon and its caption.
void Slot(engine::Node* wheel, LuckPanel* panel, int k) {
    engine::Node* slot = uikit::Group(wheel, "Slot" + std::to_string(k), Placement::Center(Vec2(0.f), Vec2(0.f)));
    // Slot 2 stands at -120 degrees; turning the wheel by +120 cancels that and puts it at the
    // top.
    Turn(slot, -60.f * float(k));  // clockwise from the pointer: a counter-clockwise turn brings it up
    const LuckDrawLook& look = Look();
    // Each wedge picture covers the whole wheel's square about the same centre, so the slot's turn
    // alone puts it in its place.
    const float d = 2.f * look.wheelUnits;
    Picture* wedge = uikit::Decor(slot, "SlotBg", Placement::Center(Vec2(0.f), Vec2(d)), Vec4(1.f));
    wedge->SetPicture(look.slotPictures[k % 2]);
    Picture* icon =
        uikit::Decor(&wedge->node(), "Icon", Placement::Center({0.f, look.slotIconRise}, look.slotIcon), Vec4(1.f));
    icon->preserveAspect = true;
    // The caption's style follows the wedge picture, which alternates by the same k % 2.
    LabelStyle style = k % 2 == 0 ? LabelStyle::OnPanel(look.slotLabelSize) : LabelStyle::OverScene(look.slotLabelSize);
    uikit::Text(&icon->node(), "Label", "", Placement::Center({0.f, look.slotLabelRise}, {240.f, 44.f}), style);
    // The index is the slot number, so the list must already hold kSlots entries.
    panel->itemImageList[k] = icon;
}

// Thin gold spokes on the borders between the slots, over the wedges.
void Spokes(engine::Node* wheel) {
    engine::Node* spokes = uikit::Group(wheel, "Spokes", Placement::Center(Vec2(0.f), Vec2(0.f)));
    // The pivot is the middle of the lower edge, so a turn swings the spoke round the wheel's
    // centre like a clock hand; a central pivot would lay it across the centre.
    const Placement spoke{
        Vec2(0.5f), Vec2(0.5f), Vec2(0.5f, 0.f), Vec2(0.f), {6.f, Look().wheelUnits}};  // from the centre
    // Half a slot off the wedges' centres: spokes 0 and 1, at 30 and -30 degrees, enclose slot 0.
    for (int k = 0; k < LuckPanel::kSlots; ++k)
        Turn(&uikit::Decor(spokes, "Spoke" + std::to_string(k), spoke, Look().divider, 3.f)->node(),
             30.f - 60.f * float(k));
}

void Pointer(engine::Node* parent, LuckPanel* panel) {
    const LuckDrawLook& look = Look();
    // The group's origin lies 40 units inside the plate's edge, and the parts below are placed
    // upwards from it. The edge square, turned by 45 degrees, reaches about 59 from its centre at
    // 46, so its point ends some 13 units below the origin, before rounding.
    const Vec2 tip = look.wheelCentre + Vec2(0.f, look.PlateRadius() - 40.f);
    engine::Node* pointer = uikit::Group(parent, "TurntablePointer", Placement::Center(tip, Vec2(0.f)));
    // A diamond whose lower half points into the wheel, under a round cap.
    Picture* edge = uikit::Decor(pointer, "Edge", Placement::Center({0.f, 46.f}, Vec2(84.f)), look.pointerEdge, 10.f);
    Turn(&edge->node(), 45.f);
    Picture* face = uikit::Decor(pointer, "Face", Placement::Center({0.f, 50.f}, Vec2(68.f)), look.pointer, 8.f);
    Turn(&face->node(), 45.f);
    uikit::Decor(pointer, "Cap", Placement::Center({0.f, 96.f}, Vec2(88.f)), look.pointerEdge, 44.f);
    uikit::Decor(pointer, "CapFace", Placement::Center({0.f, 98.f}, Vec2(70.f)), look.pointer, 35.f);
    uikit::Decor(pointer, "Shine", Placement::Center({-10.f, 108.f}, Vec2(20.f)), Rgb(0xFFFFFF, 0.7f), 10.f);
    panel->turntablePointer = pointer;
}

// A sibling of the prizes made after them, so it covers the middle where the wedges meet and does
// not turn with the wheel.
void Core(engine::Node* parent, LuckPanel* panel) {
    engine::Node* core = uikit::Coin(parent, "TurntableCore", Placement::Center(Look().wheelCentre, Vec2(150.f)));
    panel->turntable_core = core;
}

void Wheel(engine::Node* panelRoot, LuckPanel* panel) {
    const LuckDrawLook& look = Look();
    const float plateRadius = look.PlateRadius(), bigRimRadius = plateRadius + look.bigRimWidth;
    engine::Node* turntable = uikit::Group(panelRoot, "Turntable", Placement::Fill());
    panel->turntable = turntable;
    panel->smallBg =
        Rim(turntable, "SmallBg", plateRadius + look.smallRimWidth, look.smallRim, look.smallRimFace, look.smallBulbs);
    panel->bigBg = Rim(turntable, "BigBg", bigRimRadius, look.bigRim, look.bigRimFace, look.bigBulbs);
    // Measured from the rim's lower edge: with a radius of 500 and a rise of 30 the banner's
    // centre is at -470.
    panel->BigTurntableImg =
        uikit::Decor(panel->bigBg.get(), "BigTurntableImg",
                     Placement::Center({0.f, -bigRimRadius + look.bigBannerRise}, look.bigBanner), Vec4(1.f));
    panel->BigTurntableImg->preserveAspect = true;
    // Entry 1 is the picture shown at first, so the looks must supply at least two.
    panel->BigTurntableImg->SetPicture(look.bigTurntablePictures[1]);
    panel->BigTurntableBgs.assign(look.bigTurntablePictures.begin(), look.bigTurntablePictures.end());
    panel->turntable_bg =
        &uikit::Decor(turntable, "TurntableBg", Placement::Center(look.wheelCentre, Vec2(2.f * plateRadius)),
                      look.plate, plateRadius)
             ->node();
    engine::Node* prizes = uikit::Group(turntable, "Prizes", Placement::Center(look.wheelCentre, Vec2(0.f)));
    panel->prizes = prizes;
    engine::Node* wheel = uikit::Group(prizes, "Wheel", Placement::Center(Vec2(0.f), Vec2(0.f)));
    // Slots and spokes are laid out in wheel units; this one scale brings them to the canvas's
    // size. Core and pointer stay outside it.
    engine::ui::RectOf(*wheel).SetScale(look.wheelScale);
    for (int k = 0; k < LuckPanel::kSlots; ++k) Slot(wheel, panel, k);
    Spokes(wheel);
    Core(turntable, panel);
    Pointer(turntable, panel);
}

// Ring, picture and text are children of the glow, so the panel can show or hide the whole pop-up
// through prizePanel.
void PrizePopUp(engine::Node* root, LuckPanel* panel) {
    const LuckDrawLook& look = Look();
    Picture* glow = uikit::Decor(root, "PrizePanel", Placement::Center(look.wheelCentre, Vec2(look.prizeGlowSize)),
                                 look.prizeGlow, 0.5f * look.prizeGlowSize, false);
    panel->prizePanel = &glow->node();
    uikit::Decor(&glow->node(), "Ring", Placement::Center(Vec2(0.f), Vec2(500.f)), pal::kWhite, 250.f);
    panel->prizeShowImage = uikit::Decor(&glow->node(), "PrizeShowImage",
                                         Placement::Center({0.f, 40.f}, Vec2(look.prizePicture)), Vec4(1.f));
    panel->prizeShowImage->preserveAspect = true;
    panel->PrizeText = uikit::Text(&glow->node(), "PrizeText", "", Placement::Center({0.f, -170.f}, {520.f, 110.f}),
                                   LabelStyle::OnPanel(look.prizeTextSize));
}

// The spin behind an advertisement: the coins button with a small "play" mark before its caption.
engine::Node* LookAdButton(engine::Node* root) {
    engine::Node* button =
        uikit::NamedButton(root, "LookAdButton", L::_("SPIN"), Look().mainButton, GameButtons::Coins(), false);
    Picture* mark =
        uikit::Decor(button, "AdMark", Placement::At({0.f, 0.5f}, {40.f, 6.f}, {76.f, 56.f}), Rgb(0xFFFFFF), 14.f);
    Picture* play =
        uikit::Decor(&mark->node(), "Play", Placement::Center({-2.f, 0.f}, Vec2(24.f)), pal::kCoinsEdge, 3.f);
    Turn(&play->node(), 45.f);
    // Drawn after the diamond in the mark's own white: the diamond spans about -19 to 15, the cut
    // covers -24 to -8, and what is left points right.
    uikit::Decor(&mark->node(), "Cut", Placement::Center({-16.f, 0.f}, {16.f, 40.f}), Rgb(0xFFFFFF));
    return button;
}

// The three main buttons share one placement, so no more than one of them should be visible at a
// time.
void Buttons(engine::Node* root, LuckPanel* panel) {
    engine::Node* go =
        uikit::NamedButton(root, "GoButton", L::_("SPIN"), Look().mainButton, GameButtons::Primary(), false);
    engine::Node* ad = LookAdButton(root);
    engine::Node* reset =
        uikit::NamedButton(root, "ResetButton", L::_("GOT"), Look().mainButton, GameButtons::Primary(), false);
    // A caption pressed like a button: the quiet way out.
    Label* noThanks = uikit::Text(root, "NoThanks", L::_("No,Thanks"), Look().noThanks,
                                  LabelStyle::OverScene(Look().noThanksSize), false);
    // The text has to be a raycast target for the button added to it to receive presses.
    noThanks->raycastTarget = true;
    noThanks->node().AddComponent<engine::ui::Button>();
    for (engine::Node* b : {go, ad, reset}) CaptionOf(b)->fontSize = Look().buttonText;
    panel->go = ButtonOf(go);
    panel->lookAdButton = ButtonOf(ad);
    panel->resetButton = ButtonOf(reset);
    panel->noThanks = ButtonOf(&noThanks->node());
    panel->goBtnSpinText = CaptionOf(go);
    panel->lookAdSpinText = CaptionOf(ad);
    panel->gainBtnText = CaptionOf(reset);
    panel->noThankText = noThanks;
    // The listeners hold the bare panel pointer; the buttons are descendants of the panel's own
    // node.
    panel->go->onClick.AddListener([panel] { panel->LuckyDraw(); });
    panel->lookAdButton->onClick.AddListener([panel] { panel->LookAd(); });
    panel->resetButton->onClick.AddListener([panel] { panel->GainPrize(); });
}

}  // namespace

// Needs gm->coinsText to be set beforehand if the panel is to have a balance; a null one is
// accepted and leaves coin null.
void LuckDrawBuilder::Build(engine::Node* canvas, GameManager* gm) {
    gm->luckDrawUIBg = &uikit::Blocker(canvas, "LuckDrawUIBg", Placement::Fill(), pal::kDimMask, 0.f, false)->node();
    auto* panel = uikit::Add<LuckPanel>(canvas, "LuckDrawUI", Placement::Fill(), false);
    gm->luckDrawUI = &panel->node();
    gm->luckPanel = panel;
    engine::Node* root = &panel->node();
    panel->itemIcons = root->AddComponent<ItemIcons>();
    panel->titleText =
        uikit::Text(root, "TitleText", L::_("LUCKY DRAW"), Look().title, LabelStyle::OverScene(Look().titleSize));
    engine::Node* area = uikit::Group(root, "TurntablePanel", Placement::Fill());
    panel->turntablePanel = area;
    panel->turntableText = &uikit::Text(area, "TurntableText", L::_("Spin the wheel, win a prize!"), Look().wheelLine,
                                        LabelStyle::OverScene(Look().wheelLineSize))
                                ->node();
    // Takes the same place as the line above, so only one of the two should show.
    panel->superturntable_title = &uikit::Text(area, "SuperTitle", L::_("LAST SPIN, SUPER PRIZE!"), Look().wheelLine,
                                               LabelStyle::OverScene(Look().wheelLineSize), false)
                                       ->node();
    Wheel(area, panel);
    PrizePopUp(root, panel);
    Buttons(root, panel);
    // The balance is the controller's counter outside play, drawn over the overlay (the coins fly to it).
    panel->coinsText = gm->coinsText;
    panel->coin = gm->coinsText ? &gm->coinsText->node() : nullptr;
    // Must follow the creation of the overlay: siblings added to the canvas later would lie over
    // the counter again.
    if (gm->coinsText) gm->coinsText->node().SetAsLastSibling();
}
