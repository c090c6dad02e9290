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

// [SECTION] looks: canvas pixels on the 1080 x 1920 reference
// Where the HUD's coin bar stands: its coin, then its count (the text's box starts right of the coin).
const Placement kCoinsText = Placement::At({1.f, 1.f}, {-36.f, -48.f}, {230.f, 100.f});
constexpr float kCoinsSize = 64.f;
const Placement kCard = Placement::Center({0.f, -90.f}, {880.f, 1000.f});
const Placement kCardHeading = Placement::At({0.5f, 1.f}, {0.f, -60.f}, {800.f, 110.f});
const Placement kWideButton = Placement::Center({0.f, -330.f}, {640.f, 160.f});
const Vec4 kBlack = Rgb(0x000000);
const Vec4 kMuted = Rgb(0x1B2A41, 0.6f);         // quiet captions on panels
const Vec4 kTitleShadow = Rgb(0x1B2A41, 0.55f);  // the drop shadow of titles over the view

// The result screen: the title over a card with the level, the art, the reward line and the buttons.
const Placement kResultCard = Placement::Center({0.f, -70.f}, {880.f, 1060.f});
const Placement kResultTitle = Placement::Center({0.f, 600.f}, {1040.f, 180.f});
constexpr float kResultTitleSize = 128.f;
constexpr float kResultArt = 400.f;
const Vec2 kResultArtAt{0.f, 150.f};
const Placement kRewardLine = Placement::Center({0.f, -150.f}, {800.f, 110.f});
constexpr float kRewardSize = 56.f, kRewardCoinsSize = 80.f;
const Placement kResultWide = Placement::Center({0.f, -390.f}, {640.f, 160.f});
const Placement kResultLeft = Placement::Center({-200.f, -390.f}, {360.f, 160.f});
const Placement kResultRight = Placement::Center({200.f, -390.f}, {360.f, 160.f});

// The unlock panel: heading, the framed icon under its cover, the goods' name, the buttons.
const Placement kUnlockCard = Placement::Center({0.f, -40.f}, {880.f, 1120.f});
constexpr float kFrame = 460.f;
const Placement kFramePlace = Placement::Center({0.f, 125.f}, Vec2(kFrame));
constexpr float kIcon = 380.f;
const Placement kUnlockName = Placement::Center({0.f, -168.f}, {800.f, 100.f});
constexpr float kUnlockNameSize = 64.f;
const Vec4 kCover = Rgb(0x1B2A41, 0.72f);
const Placement kUnlockButton = Placement::Center({0.f, -330.f}, {640.f, 160.f});
const Placement kUnlockQuiet = Placement::Center({0.f, -472.f}, {600.f, 120.f});

// The revive screen: the title with its shadow, the countdown in a draining ring, revive and no-thanks.
const Placement kReviveTitle = Placement::Center({0.f, 560.f}, {1040.f, 160.f});
constexpr float kReviveTitleSize = 96.f;
const Vec2 kShadowOffset{0.f, -7.f};
const Placement kReviveCard = Placement::Center({0.f, -60.f}, {820.f, 900.f});
const Placement kCountdown = Placement::Center({0.f, 150.f}, Vec2(400.f));
constexpr float kCountdownFace = 320.f, kCountdownSize = 200.f;
const Vec4 kRingTrack = Rgb(0x1B2A41, 0.12f);
const Placement kReviveButton = Placement::Center({0.f, -200.f}, {640.f, 160.f});
const Placement kReviveQuiet = Placement::Center({0.f, -345.f}, {600.f, 120.f});

// The rate prompt over the victory: a card standing exactly on the result's (so that neither shows round the
// other's edges) over a light dimming, five stars, the question, two ways out.
const Vec4 kRateDim = Rgb(0x000000, 0.35f);
const Placement kRateCard = kResultCard;
const Placement kRateQuestion = Placement::Center({0.f, 40.f}, {760.f, 220.f});
constexpr float kStar = 120.f, kStarGap = 140.f, kStarsY = 250.f;
const Placement kRateButton = Placement::Center({0.f, -200.f}, {640.f, 160.f});
const Placement kRateQuiet = Placement::Center({0.f, -350.f}, {600.f, 120.f});

// A white card with a heading, over the dimming of its screen.
engine::Node* Card(engine::Node* screen, const char* heading, const Placement& at = kCard) {
    engine::Node* card = &uikit::Blocker(screen, "Card", at, pal::kPanel, engine::ui::kPanelRadius)->node();
    if (heading) uikit::Text(card, "Heading", heading, kCardHeading, LabelStyle::OnPanel(engine::ui::kTitleText));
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
    engine::Node* label = button ? button->Find("Label") : nullptr;
    return label ? label->GetComponent<engine::ui::Label>() : nullptr;
}

// A caption that is pressed like a button: the quiet way out of an offer.
Label* QuietButton(engine::Node* parent, const char* name, const char* caption, const Placement& at,
                   bool active = true) {
    LabelStyle style = LabelStyle::OnPanel(engine::ui::kBodyText);
    style.color = kMuted;
    Label* label = uikit::Text(parent, name, caption, at, style, active);
    label->raycastTarget = true;
    label->node().AddComponent<engine::ui::Button>();
    return label;
}

// A title over the view in white with a soft drop shadow: the shadow first, the face over it.
Label* ShadowedTitle(engine::Node* parent, const char* name, const char* text, const Placement& at, float size,
                     Label** shadow) {
    Placement below = at;
    below.position += kShadowOffset;
    LabelStyle style = LabelStyle::OverScene(size);
    style.color = kTitleShadow;
    style.outline = false;
    *shadow = uikit::Text(parent, std::string(name) + "Shadow", text, below, style);
    return uikit::Text(parent, name, text, at, LabelStyle::OverScene(size));
}

void BuildRewardLine(ResultUI* result, engine::Node* card) {
    engine::Node* line = uikit::Group(card, "Reward", kRewardLine);
    result->reward = line;
    LabelStyle label = LabelStyle::OnPanel(kRewardSize);
    label.align = engine::TextAlign::Right;
    // "REWARD:" ends, and the amount begins, a little clear of the coin between them.
    result->rewardText = uikit::Text(line, "RewardText", "REWARD:", Placement::Fill(0.f, 0.f, 484.f, 0.f), label);
    uikit::Coin(line, "CoinIcon", Placement::Center({-20.f, 0.f}, Vec2(92.f)));
    LabelStyle amount = LabelStyle::OnPanel(kRewardCoinsSize);
    amount.align = engine::TextAlign::Left;
    amount.color = pal::kCoinsEdge;
    result->coinText = uikit::Text(line, "CoinText", "0", Placement::Fill(442.f, 0.f, 0.f, 0.f), amount);
}

void BuildResultPanel(ResultUI* result, engine::Node* root) {
    engine::Node* panel = uikit::Group(root, "ResultPanel", Placement::Fill());
    Traced(panel, "result");
    result->resultPanel = panel;
    result->titleText =
        uikit::Text(panel, "TitleText", "VICTORY!", kResultTitle, LabelStyle::OverScene(kResultTitleSize));
    engine::Node* card = Card(panel, nullptr, kResultCard);
    result->levelText = uikit::Text(card, "LevelText", "LEVEL 1", kCardHeading, LabelStyle::OnPanel(80.f));
    result->SuccessImage = ScreenPictures::VictoryArt(card, "SuccessImage", kResultArtAt, kResultArt);
    result->FailImage = ScreenPictures::DefeatArt(card, "FailImage", kResultArtAt, kResultArt);
    result->FailImage->SetActive(false);
    BuildRewardLine(result, card);
    result->continueButton =
        uikit::NamedButton(card, "ContinueButton", "CONTINUE", kResultWide, GameButtons::Primary());
    result->retryButton =
        uikit::NamedButton(card, "RetryButton", "AGAIN", kResultLeft, GameButtons::Secondary(), false);
    result->skipBtn = uikit::NamedButton(card, "SkipBtn", "SKIP", kResultRight, GameButtons::Coins(), false);
    result->continueBtnText = CaptionOf(result->continueButton.get());
    result->againText = CaptionOf(result->retryButton.get());
    result->skipBtnText = CaptionOf(result->skipBtn.get());
}

// The frame with its two looks, the icon with the drawn stand-ins and the cover over it.
void BuildUnlockFrame(UnlockUI* unlock, engine::Node* card) {
    Picture* frame = uikit::Decor(card, "Frame", kFramePlace, Vec4(0.f));
    unlock->unlockPanel = frame;
    unlock->unlocking = ScreenPictures::FrameFilling(&frame->node(), "Unlocking", kFrame);
    unlock->unlocked = ScreenPictures::FrameEarned(&frame->node(), "Unlocked", kFrame);
    unlock->unlocked->SetActive(false);
    Picture* icon = uikit::Decor(&frame->node(), "GoodsImg", Placement::Center(Vec2(0.f), Vec2(kIcon)), Vec4(0.f));
    icon->preserveAspect = true;
    unlock->unlockGoodImg = icon;
    unlock->shieldArt = ScreenPictures::ShieldBadge(&icon->node(), "ShieldArt", Vec2(0.f), 0.86f * kIcon,
                                                    pal::kSecondaryEdge, pal::kSecondary, palette::kGold);
    unlock->outfitArt = ScreenPictures::OutfitFigure(&icon->node(), "OutfitArt", Vec2(0.f), 0.9f * kIcon);
    unlock->outfitArt->SetActive(false);
    // The cover: the top part of the plate, shrinking upwards as the bar fills.
    Picture* cover =
        uikit::Decor(&frame->node(), "Cover", Placement::Fill(18.f, 18.f, 18.f, 18.f), kCover, 0.13f * kFrame);
    cover->fillMethod = engine::FillMethod::Vertical;
    cover->fillOrigin = 1;  // from the top
    unlock->mask = cover;
}

void BuildUnlockPanel(ResultUI* result, engine::Node* root) {
    auto* unlock = uikit::Add<UnlockUI>(root, "UnlockPanel", Placement::Fill(), false);
    engine::Node* panel = &unlock->node();
    Traced(panel, "unlock");
    result->unlockPanel = panel;
    engine::Node* card = Card(panel, nullptr, kUnlockCard);
    BuildUnlockFrame(unlock, card);  // first: the earned frame's rays go behind the captions
    unlock->titleText =
        uikit::Text(card, "TitleText", "New Skin", kCardHeading, LabelStyle::OnPanel(engine::ui::kTitleText));
    unlock->unlockName = uikit::Text(card, "UnlockName", "", kUnlockName, LabelStyle::OnPanel(kUnlockNameSize));
    unlock->adBtn = uikit::NamedButton(card, "AdBtn", "GOT", kUnlockButton, GameButtons::Coins(), false);
    unlock->unAdBtn = uikit::NamedButton(card, "UnAdBtn", "ACCEPT", kUnlockButton, GameButtons::Primary(), false);
    unlock->continueBtn =
        uikit::NamedButton(card, "ContinueBtn", "CONTINUE", kUnlockButton, GameButtons::Primary(), false);
    unlock->gotText = CaptionOf(unlock->adBtn.get());
    unlock->noadgotText = CaptionOf(unlock->unAdBtn.get());
    unlock->continueBtnText = CaptionOf(unlock->continueBtn.get());
    Label* refuse = QuietButton(card, "RefuseBtn", "No,Thanks", kUnlockQuiet, false);
    unlock->refuseBtn = &refuse->node();
    unlock->refuseText = refuse;
}

void BuildResult(engine::Node* canvas, GameManager* gm) {
    auto* result = uikit::Add<ResultUI>(canvas, "ResultUI", Placement::Fill(), false);
    gm->resultUI = result;
    engine::Node* root = &result->node();
    // The controller's dimming mask comes first under it when it opens (behind the panels).
    BuildResultPanel(result, root);
    BuildUnlockPanel(result, root);
}

void BuildRevive(engine::Node* canvas, GameManager* gm) {
    auto* revive = uikit::Add<RevengeUI>(canvas, "RevengUI", Placement::Fill(), false);
    engine::Node* root = &revive->node();
    gm->revengUI = root;
    Traced(root, "revive");
    // Taps anywhere but on the buttons take a second off; the card lets them through.
    Picture* tapArea = uikit::Blocker(root, "TapArea", Placement::Fill(), Vec4(0.f));
    tapArea->node().AddComponent<engine::ui::Button>();
    Label* shadow = nullptr;
    revive->title = ShadowedTitle(root, "Title", "Revive Countdown", kReviveTitle, kReviveTitleSize, &shadow);
    revive->revengeTitleText = shadow;
    engine::Node* card = &uikit::Decor(root, "Card", kReviveCard, pal::kPanel, engine::ui::kPanelRadius)->node();
    uikit::Decor(card, "RingTrack", kCountdown, kRingTrack, 0.5f * kCountdown.size.x);
    Picture* ring = uikit::Decor(card, "Countdown", kCountdown, pal::kSecondary, 0.5f * kCountdown.size.x);
    ring->fillMethod = engine::FillMethod::Radial360;
    ring->fillOrigin = 2;  // from the top, clockwise
    revive->countdownRing = ring;
    const Placement face = Placement::Center(kCountdown.position, Vec2(kCountdownFace));
    uikit::Decor(card, "CountdownFace", face, pal::kWhite, 0.5f * kCountdownFace);
    revive->countdownText = uikit::Text(card, "CountdownText", "10", face, LabelStyle::OnPanel(kCountdownSize));
    engine::Node* reviveButton =
        uikit::NamedButton(card, "ReviveButton", " Revive", kReviveButton, GameButtons::Primary());
    revive->reviveBtnText = CaptionOf(reviveButton);
    revive->refuseBtnText = QuietButton(card, "NoThanks", "No,Thanks", kReviveQuiet);
}

void BuildRatePanel(engine::Node* canvas, GameManager* gm) {
    engine::Node* panel = Screen(canvas, "RateGamePanel");
    gm->rateGamePanel = panel;
    auto* rate = panel->AddComponent<RateGame>();
    Traced(panel, "rate");
    uikit::Blocker(panel, "Dim", Placement::Fill(), kRateDim);
    engine::Node* content = uikit::Group(panel, "Content", Placement::Fill(), false);
    rate->rateGame = content;
    engine::Node* card = Card(content, nullptr, kRateCard);
    card->GetComponent<Picture>()->color = pal::kWhite;  // opaque: the result's card is right under it
    uikit::Text(card, "Heading", L::_("RATE US"), kCardHeading, LabelStyle::OnPanel(engine::ui::kTitleText));
    for (int i = 0; i < 5; ++i)
        ScreenPictures::Star(card, "Star" + std::to_string(i), {(i - 2) * kStarGap, kStarsY}, kStar, pal::kCoins);
    LabelStyle question = LabelStyle::OnPanel(engine::ui::kBodyText);
    question.wrap = true;
    uikit::Text(card, "Question", L::_("Enjoying the game? Give it five stars!"), kRateQuestion, question);
    uikit::NamedButton(card, "RateButton", L::_("RATE"), kRateButton, GameButtons::Primary());
    QuietButton(card, "LaterButton", L::_("No,Thanks").c_str(), kRateQuiet);
}

void BuildOverlays(engine::Node* canvas, GameManager* gm) {
    gm->shopBg = &uikit::Blocker(canvas, "ShopBg", Placement::Fill(), pal::kDimMask, 0.f, false)->node();
    ShopBuilder::Options shop;
    shop.onShowcase = [gm] { gm->GoToShopScene(); };
    gm->shopUI = &ShopBuilder::Build(canvas, shop)->node();
    BuildRatePanel(canvas, gm);
    LuckDrawBuilder::Build(canvas, gm);
    SettingsBuilder::Build(canvas, gm);
}

void BuildMasksAndToast(engine::Node* canvas, GameManager* gm) {
    gm->mask = uikit::Blocker(canvas, "Mask", Placement::Fill(), pal::kDimMask, 0.f, false);
    gm->loadingMask = uikit::Blocker(canvas, "LoadingMask", Placement::Fill(), kBlack);
    ToastBuilder::Build(canvas);
}

}  // namespace

engine::Node* ScreensBuilder::Build(engine::World& world, GameManager* gm) {
    engine::Node* canvas = engine::ui::MakeCanvas(world, "Canvas");
    gm->playUI = HudBuilder::Build(canvas);
    // The counter outside play stands where the HUD's does; it shows when the HUD is away (the lucky draw).
    LabelStyle style = LabelStyle::OverScene(kCoinsSize);
    style.align = engine::TextAlign::Left;
    gm->coinsText = uikit::Text(canvas, "CoinsText", "0", kCoinsText, style, false);
    uikit::Coin(&gm->coinsText->node(), "CoinIcon", Placement::At({0.f, 0.5f}, {-100.f, 0.f}, Vec2(84.f)));
    gm->coinTextAnim = CoinFlightBuilder::AnimateCounter(gm->coinsText->node());
    gm->flyCoinPrefab = CoinFlightBuilder::kFlyCoin;
    BuildResult(canvas, gm);
    BuildRevive(canvas, gm);
    BuildOverlays(canvas, gm);
    BuildMasksAndToast(canvas, gm);
    return canvas;
}
