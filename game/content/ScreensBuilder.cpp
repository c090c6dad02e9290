/*
 * Builds the play scene's whole canvas and stores its nodes and components in the fields of
 * GameManager and of each screen's own component, which later show, hide and rewrite them. Look
 * data gives most positions and sizes, and uikit makes the parts. What the result, unlock, revive
 * and rating buttons do is added afterwards by SceneBindings, which finds them by paths such as
 * "ResultUI/ResultPanel/Card/RetryButton", so node names and nesting here must match the paths
 * there. Order of creation matters as well: later siblings are drawn over earlier ones and get the
 * touches first.
 */
#include "game/content/ScreensBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/content/CoinFlightBuilder.h"
#include "game/content/HudBuilder.h"
#include "game/content/LuckDrawBuilder.h"
#include "game/content/Palette.h"
#include "game/content/ScreenPictures.h"
#include "game/content/SettingsBuilder.h"
#include "game/content/ShopBuilder.h"
#include "game/content/ToastBuilder.h"
#include "game/content/UiKit.h"
#include "game/core/GameManager.h"
#include "game/economy/LuckPanel.h"
#include "game/economy/ShopManager.h"
#include "game/economy/UnlockUI.h"
#include "game/looks/Looks.h"
#include "game/ui/L.h"
#include "game/ui/Label.h"
#include "game/ui/Picture.h"
#include "game/ui/PlayUI.h"
#include "game/ui/RateGame.h"
#include "game/ui/ResultUI.h"
#include "game/ui/RevengeUI.h"
#include "game/ui/ScreenTrace.h"
#include "game/ui/SettingsUI.h"

namespace {

using engine::Vec2;
using engine::Vec4;
using engine::ui::ButtonStyle;
using engine::ui::Rgb;
using uikit::LabelStyle;
using uikit::Placement;
namespace pal = palette;

// The look: assets/looks/screens.json (game/looks/ScreensLook.h).
const ScreensLook& Look() { return Looks::Get().screens; }

// A white card with a heading, over the dimming of its screen.
engine::Node* Card(engine::Node* screen, const char* heading, const Placement& at) {
    // A Blocker stops touches from reaching what lies behind the card. A null heading leaves the
    // title to the caller, which can then keep the label in a field or style it itself.
    engine::Node* card = &uikit::Blocker(screen, "Card", at, pal::kPanel, engine::ui::kPanelRadius)->node();
    if (heading) uikit::Text(card, "Heading", heading, Look().cardHeading, LabelStyle::OnPanel(engine::ui::kTitleText));
    return card;
}

// A full-canvas screen, hidden until opened.
engine::Node* Screen(engine::Node* canvas, const char* name) {
    return uikit::Group(canvas, name, Placement::Fill(), false);
}

// Records the screen's openings and closings in the trace.
void Traced(engine::Node* screen, const char* name) { screen->AddComponent<ScreenTrace>()->screenName = name; }

// The caption of a toolkit button.
engine::ui::Label* CaptionOf(engine::Node* button) {
    // Relies on the toolkit naming the caption's node "Label". A null button or a missing caption
    // gives null, which then ends up in the screen's field.
    engine::Node* label = button ? button->Find("Label") : nullptr;
    return label ? label->GetComponent<engine::ui::Label>() : nullptr;
}

// A caption that is pressed like a button: the quiet way out of an offer.
Label* QuietButton(engine::Node* parent, const char* name, const char* caption, const Placement& at,
                   bool active = true) {
    LabelStyle style = LabelStyle::OnPanel(engine::ui::kBodyText);
    style.color = Look().muted;
    Label* label = uikit::Text(parent, name, caption, at, style, active);
    // The text itself has to be hit by touches, as there is no plate behind it to catch them for
    // the button on the same node.
    label->raycastTarget = true;
    label->node().AddComponent<engine::ui::Button>();
    return label;
}

// A title over the view in white with a soft drop shadow: the shadow first, the face over it.
Label* ShadowedTitle(engine::Node* parent, const char* name, const char* text, const Placement& at, float size,
                     Label** shadow) {
    // Works on a copy, so the face keeps the placement it was given. The shadow is a separate
    // label handed back through the pointer, which must not be null; a change of the title's text
    // has to reach both labels.
    Placement below = at;
    below.position += Look().shadowOffset;
    LabelStyle style = LabelStyle::OverScene(size);
    style.color = Look().titleShadow;
    style.outline = false;
    *shadow = uikit::Text(parent, std::string(name) + "Shadow", text, below, style);
    return uikit::Text(parent, name, text, at, LabelStyle::OverScene(size));
}

void BuildRewardLine(ResultUI* result, engine::Node* card) {
    const ResultLook& look = Look().result;
    engine::Node* line = uikit::Group(card, "Reward", look.rewardLine);
    result->reward = line;
    LabelStyle label = LabelStyle::OnPanel(look.rewardSize);
    // The caption is aligned right and the amount left, so both grow away from the coin: going
    // from "7" to "12500" lengthens the amount to the right and leaves the coin clear.
    label.align = engine::TextAlign::Right;
    // "REWARD:" ends, and the amount begins, a little clear of the coin between them.
    result->rewardText =
        uikit::Text(line, "RewardText", "REWARD:", Placement::Fill(0.f, 0.f, look.rewardTextRight, 0.f), label);
    uikit::Coin(line, "CoinIcon", look.rewardCoin);
    LabelStyle amount = LabelStyle::OnPanel(look.rewardCoinsSize);
    amount.align = engine::TextAlign::Left;
    amount.color = look.amountColor;
    result->coinText =
        uikit::Text(line, "CoinText", "0", Placement::Fill(look.rewardAmountLeft, 0.f, 0.f, 0.f), amount);
}

// One panel serves victory and defeat. It is built in its victory state, with the defeat picture,
// AGAIN and SKIP hidden, and the fields set here let ResultUI switch between the two.
void BuildResultPanel(ResultUI* result, engine::Node* root) {
    const ResultLook& look = Look().result;
    engine::Node* panel = uikit::Group(root, "ResultPanel", Placement::Fill());
    Traced(panel, "result");
    result->resultPanel = panel;
    result->titleText = uikit::Text(panel, "TitleText", "VICTORY!", look.title, LabelStyle::OverScene(look.titleSize));
    engine::Node* card = Card(panel, nullptr, look.card);
    result->levelText =
        uikit::Text(card, "LevelText", "LEVEL 1", Look().cardHeading, LabelStyle::OnPanel(look.levelSize));
    // Both pictures stand in the same place, so only one may be active at a time.
    result->SuccessImage = ScreenPictures::VictoryArt(card, "SuccessImage", look.artAt, look.art);
    result->FailImage = ScreenPictures::DefeatArt(card, "FailImage", look.artAt, look.art);
    result->FailImage->SetActive(false);
    BuildRewardLine(result, card);
    // CONTINUE has the wide place to itself, while AGAIN and SKIP stand at the left and right as a
    // pair.
    result->continueButton = uikit::NamedButton(card, "ContinueButton", "CONTINUE", look.wide, GameButtons::Primary());
    result->retryButton = uikit::NamedButton(card, "RetryButton", "AGAIN", look.left, GameButtons::Secondary(), false);
    result->skipBtn = uikit::NamedButton(card, "SkipBtn", "SKIP", look.right, GameButtons::Coins(), false);
    // The captions are looked up through the button fields, so the buttons must be stored first or
    // these would be null.
    result->continueBtnText = CaptionOf(result->continueButton.get());
    result->againText = CaptionOf(result->retryButton.get());
    result->skipBtnText = CaptionOf(result->skipBtn.get());
}

// The frame with its two looks, the icon with the drawn stand-ins and the cover over it.
void BuildUnlockFrame(UnlockUI* unlock, engine::Node* card) {
    const UnlockLook& look = Look().unlock;
    const float frameSize = look.frameSize, iconSize = look.icon;
    // Fully transparent: it only carries the looks, the icon and the cover. Note that unlockPanel
    // in UnlockUI is this frame, while the field of the same name in ResultUI is the whole unlock
    // screen.
    Picture* frame = uikit::Decor(card, "Frame", look.frame, Vec4(0.f));
    unlock->unlockPanel = frame;
    unlock->unlocking = ScreenPictures::FrameFilling(&frame->node(), "Unlocking", frameSize);
    unlock->unlocked = ScreenPictures::FrameEarned(&frame->node(), "Unlocked", frameSize);
    unlock->unlocked->SetActive(false);
    // The icon starts transparent with the drawn pictures as its children, so they move and hide
    // with it.
    Picture* icon = uikit::Decor(&frame->node(), "GoodsImg", Placement::Center(Vec2(0.f), Vec2(iconSize)), Vec4(0.f));
    icon->preserveAspect = true;
    unlock->unlockGoodImg = icon;
    // Both drawings stay within the icon: for an icon of 200 the shield is 172 across, and the
    // outfit is 180 high and 126 wide. The shield is the one left active.
    unlock->shieldArt = ScreenPictures::ShieldBadge(&icon->node(), "ShieldArt", Vec2(0.f), 0.86f * iconSize,
                                                    pal::kSecondaryEdge, pal::kSecondary, palette::kGold);
    unlock->outfitArt = ScreenPictures::OutfitFigure(&icon->node(), "OutfitArt", Vec2(0.f), 0.9f * iconSize);
    unlock->outfitArt->SetActive(false);
    // The cover: the top part of the plate, shrinking upwards as the bar fills.
    Picture* cover = uikit::Decor(&frame->node(), "Cover",
                                  Placement::Fill(look.coverInset, look.coverInset, look.coverInset, look.coverInset),
                                  look.cover, 0.13f * frameSize);
    // Made after the icon, so it lies over the goods as well as the plate, and its corner radius
    // is that of the plate's inner part. As the fill amount drops, the picture is uncovered from
    // the bottom up.
    cover->fillMethod = engine::FillMethod::Vertical;
    cover->fillOrigin = 1;  // from the top
    unlock->mask = cover;
}

void BuildUnlockPanel(ResultUI* result, engine::Node* root) {
    const UnlockLook& look = Look().unlock;
    // The component sits on the screen's root node, where SceneBindings looks for it through the
    // result's unlockPanel.
    auto* unlock = uikit::Add<UnlockUI>(root, "UnlockPanel", Placement::Fill(), false);
    engine::Node* panel = &unlock->node();
    Traced(panel, "unlock");
    result->unlockPanel = panel;
    engine::Node* card = Card(panel, nullptr, look.card);
    BuildUnlockFrame(unlock, card);  // first: the earned frame's rays go behind the captions
    unlock->titleText =
        uikit::Text(card, "TitleText", "New Skin", Look().cardHeading, LabelStyle::OnPanel(engine::ui::kTitleText));
    unlock->unlockName = uikit::Text(card, "UnlockName", "", look.name, LabelStyle::OnPanel(look.nameSize));
    // The three buttons share one place and all start hidden, so no two may be active together or
    // one would cover the other.
    unlock->adBtn = uikit::NamedButton(card, "AdBtn", "GOT", look.button, GameButtons::Coins(), false);
    unlock->unAdBtn = uikit::NamedButton(card, "UnAdBtn", "ACCEPT", look.button, GameButtons::Primary(), false);
    unlock->continueBtn =
        uikit::NamedButton(card, "ContinueBtn", "CONTINUE", look.button, GameButtons::Primary(), false);
    unlock->gotText = CaptionOf(unlock->adBtn.get());
    unlock->noadgotText = CaptionOf(unlock->unAdBtn.get());
    unlock->continueBtnText = CaptionOf(unlock->continueBtn.get());
    Label* refuse = QuietButton(card, "RefuseBtn", "No,Thanks", look.quiet, false);
    // The same control is kept twice: the node for showing and hiding, the label for its text.
    unlock->refuseBtn = &refuse->node();
    unlock->refuseText = refuse;
}

void BuildResult(engine::Node* canvas, GameManager* gm) {
    // The root is hidden while the result panel under it is active and the unlock panel is not, so
    // activating the root alone brings up the result.
    auto* result = uikit::Add<ResultUI>(canvas, "ResultUI", Placement::Fill(), false);
    gm->resultUI = result;
    engine::Node* root = &result->node();
    // The controller's dimming mask comes first under it when it opens (behind the panels).
    BuildResultPanel(result, root);
    // Comes second so that the unlock screen is drawn over the result panel.
    BuildUnlockPanel(result, root);
}

void BuildRevive(engine::Node* canvas, GameManager* gm) {
    const ReviveLook& look = Look().revive;
    // The spelling "RevengUI" is part of the paths SceneBindings uses, so a change here has to be
    // made there too.
    auto* revive = uikit::Add<RevengeUI>(canvas, "RevengUI", Placement::Fill(), false);
    engine::Node* root = &revive->node();
    gm->revengUI = root;
    Traced(root, "revive");
    // Taps anywhere but on the buttons take a second off; the card lets them through.
    Picture* tapArea = uikit::Blocker(root, "TapArea", Placement::Fill(), Vec4(0.f));
    // The area is transparent yet takes touches. It must be made before the card, so that the
    // buttons lie above it and get their own presses.
    tapArea->node().AddComponent<engine::ui::Button>();
    Label* shadow = nullptr;
    // The component holds both labels of the title: title is the white face and revengeTitleText
    // its shadow.
    revive->title = ShadowedTitle(root, "Title", "Revive Countdown", look.title, look.titleSize, &shadow);
    revive->revengeTitleText = shadow;
    // Decor and not Blocker, which is what allows a tap on the card to reach the tap area.
    engine::Node* card = &uikit::Decor(root, "Card", look.card, pal::kPanel, engine::ui::kPanelRadius)->node();
    // Track, ring and face are discs stacked on one centre, and only the edge of the lower two
    // shows: a countdown of 200 with a face of 160 leaves a band 20 wide. Half the width as radius
    // makes a circle only while the countdown's size is square.
    uikit::Decor(card, "RingTrack", look.countdown, look.ringTrack, 0.5f * look.countdown.size.x);
    Picture* ring = uikit::Decor(card, "Countdown", look.countdown, look.ring, 0.5f * look.countdown.size.x);
    ring->fillMethod = engine::FillMethod::Radial360;
    ring->fillOrigin = 2;  // from the top, clockwise
    revive->countdownRing = ring;
    const Placement face = Placement::Center(look.countdown.position, Vec2(look.countdownFace));
    uikit::Decor(card, "CountdownFace", face, pal::kWhite, 0.5f * look.countdownFace);
    // Uses the face's placement, so the number is centred in the ring.
    revive->countdownText = uikit::Text(card, "CountdownText", "10", face, LabelStyle::OnPanel(look.countdownSize));
    engine::Node* reviveButton =
        uikit::NamedButton(card, "ReviveButton", " Revive", look.button, GameButtons::Primary());
    revive->reviveBtnText = CaptionOf(reviveButton);
    revive->refuseBtnText = QuietButton(card, "NoThanks", "No,Thanks", look.quiet);
}

void BuildRatePanel(engine::Node* canvas, GameManager* gm) {
    const RateLook& look = Look().rate;
    // The panel and its content are hidden separately. The dimming lies outside the content, so
    // activating the panel alone darkens the view without showing the card.
    engine::Node* panel = Screen(canvas, "RateGamePanel");
    gm->rateGamePanel = panel;
    auto* rate = panel->AddComponent<RateGame>();
    Traced(panel, "rate");
    uikit::Blocker(panel, "Dim", Placement::Fill(), look.dim);
    engine::Node* content = uikit::Group(panel, "Content", Placement::Fill(), false);
    rate->rateGame = content;
    // Takes the result card's placement, so that it covers that card exactly.
    engine::Node* card = Card(content, nullptr, Look().result.card);
    card->GetComponent<Picture>()->color = pal::kWhite;  // opaque: the result's card is right under it
    uikit::Text(card, "Heading", L::_("RATE US"), Look().cardHeading, LabelStyle::OnPanel(engine::ui::kTitleText));
    // Subtracting 2 centres the row: with a gap of 90 the stars stand at -180, -90, 0, 90 and 180.
    for (int i = 0; i < 5; ++i)
        ScreenPictures::Star(card, "Star" + std::to_string(i), {(i - 2) * look.starGap, look.starsY}, look.starSize,
                             look.star);
    LabelStyle question = LabelStyle::OnPanel(engine::ui::kBodyText);
    question.wrap = true;
    uikit::Text(card, "Question", L::_("Enjoying the game? Give it five stars!"), look.question, question);
    uikit::NamedButton(card, "RateButton", L::_("RATE"), look.button, GameButtons::Primary());
    // QuietButton takes a plain character pointer; a temporary string lasts until the end of this
    // statement, so the pointer is valid throughout the call.
    QuietButton(card, "LaterButton", L::_("No,Thanks").c_str(), look.quiet);
}

void BuildOverlays(engine::Node* canvas, GameManager* gm) {
    // Made before the shop so that it dims what is behind the shop and not the shop itself. It is
    // a sibling, so it has to be shown and hidden separately.
    gm->shopBg = &uikit::Blocker(canvas, "ShopBg", Placement::Fill(), pal::kDimMask, 0.f, false)->node();
    ShopBuilder::Options shop;
    // The callback holds a bare pointer, so the manager must live as long as the shop can call it.
    shop.onShowcase = [gm] { gm->GoToShopScene(); };
    gm->shopUI = &ShopBuilder::Build(canvas, shop)->node();
    BuildRatePanel(canvas, gm);
    LuckDrawBuilder::Build(canvas, gm);
    SettingsBuilder::Build(canvas, gm);
}

void BuildMasksAndToast(engine::Node* canvas, GameManager* gm) {
    // The masks follow the screens in order to cover them, and the toast comes last so that its
    // messages can be read over both.
    gm->mask = uikit::Blocker(canvas, "Mask", Placement::Fill(), pal::kDimMask, 0.f, false);
    // Unlike the mask above, it is not created hidden, so it covers the scene from the start until
    // something takes it away.
    gm->loadingMask = uikit::Blocker(canvas, "LoadingMask", Placement::Fill(), Look().loadingMask);
    ToastBuilder::Build(canvas);
}

}  // namespace

// Needs a valid manager, whose fields are filled as the steps run. SceneBindings::Bind has to come
// after this, since it reads those fields and looks the canvas up by the name "Canvas".
engine::Node* ScreensBuilder::Build(engine::World& world, GameManager* gm) {
    engine::Node* canvas = engine::ui::MakeCanvas(world, "Canvas");
    // The HUD comes first, so the screens made after it are drawn over it.
    gm->playUI = HudBuilder::Build(canvas);
    // The counter outside play stands where the HUD's does; it shows when the HUD is away (the lucky draw).
    LabelStyle style = LabelStyle::OverScene(Look().coinsSize);
    style.align = engine::TextAlign::Left;
    // Starts hidden. The coin icon is its child and the animator sits on its node, so both come
    // and go with the counter.
    gm->coinsText = uikit::Text(canvas, "CoinsText", "0", Look().coinsText, style, false);
    uikit::Coin(&gm->coinsText->node(), "CoinIcon", Look().coinsIcon);
    gm->coinTextAnim = CoinFlightBuilder::AnimateCounter(gm->coinsText->node());
    gm->flyCoinPrefab = CoinFlightBuilder::kFlyCoin;
    BuildResult(canvas, gm);
    BuildRevive(canvas, gm);
    BuildOverlays(canvas, gm);
    BuildMasksAndToast(canvas, gm);
    return canvas;
}
