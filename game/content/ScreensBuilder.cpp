#include "game/content/ScreensBuilder.h"

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/content/HudBuilder.h"
#include "game/content/LuckDrawBuilder.h"
#include "game/content/SettingsBuilder.h"
#include "game/content/ToastBuilder.h"
#include "game/content/UiKit.h"
#include "game/core/GameManager.h"
#include "game/ui/Label.h"
#include "game/ui/Picture.h"
#include "game/ui/PlayUI.h"
#include "game/ui/RateGame.h"
#include "game/ui/ResultUI.h"

namespace {

using engine::Vec2;
using engine::Vec4;
using engine::ui::ButtonStyle;
using engine::ui::Rgb;
using uikit::LabelStyle;
using uikit::Placement;
namespace pal = engine::ui::palette;

// [SECTION] looks: canvas pixels on the 1080 x 1920 reference
// Where the HUD's coin bar stands: its coin, then its count (the text's box starts right of the coin).
const Placement kCoinsText = Placement::At({1.f, 1.f}, {-36.f, -48.f}, {230.f, 100.f});
constexpr float kCoinsSize = 64.f;
const Placement kCard = Placement::Center({0.f, -90.f}, {880.f, 1000.f});
const Placement kTitleOverCard = Placement::Center({0.f, 540.f}, {1000.f, 170.f});
constexpr float kResultTitleSize = 128.f;
const Placement kCardHeading = Placement::At({0.5f, 1.f}, {0.f, -60.f}, {800.f, 110.f});
const Placement kBadge = Placement::Center({0.f, 110.f}, Vec2(380.f));
const Placement kWideButton = Placement::Center({0.f, -330.f}, {640.f, 160.f});
const Placement kLeftButton = Placement::Center({-200.f, -330.f}, {360.f, 150.f});
const Placement kRightButton = Placement::Center({200.f, -330.f}, {360.f, 150.f});
const Placement kCountdown = Placement::Center({0.f, 90.f}, Vec2(320.f));
const Vec4 kFailGrey = Rgb(0x8C96A3);
const Vec4 kFailGreyDark = Rgb(0x5E6875);
const Vec4 kBlack = Rgb(0x000000);

// A white card with a heading, over the dimming of its screen.
engine::Node* Card(engine::Node* screen, const char* heading) {
    engine::Node* card = &uikit::Blocker(screen, "Card", kCard, pal::kPanel, engine::ui::kPanelRadius)->node();
    if (heading) uikit::Text(card, "Heading", heading, kCardHeading, LabelStyle::OnPanel(engine::ui::kTitleText));
    return card;
}

// A full-canvas screen, hidden until opened.
engine::Node* Screen(engine::Node* canvas, const char* name) {
    return uikit::Group(canvas, name, Placement::Fill(), false);
}

// Round art: a rim, a face and a boss, in the colours of a victory (the warrior's shield) or of a defeat.
engine::Node* Badge(engine::Node* parent, const char* name, Vec4 rim, Vec4 face, bool active) {
    const float d = kBadge.size.x;
    engine::Node* art = &uikit::Decor(parent, name, kBadge, rim, 0.5f * d, active)->node();
    uikit::Decor(art, "Face", Placement::Center(Vec2(0.f), Vec2(0.8f * d)), face, 0.4f * d);
    uikit::Decor(art, "Bar", Placement::Center(Vec2(0.f), {0.62f * d, 0.1f * d}), rim, 0.05f * d);
    uikit::Decor(art, "Post", Placement::Center(Vec2(0.f), {0.1f * d, 0.62f * d}), rim, 0.05f * d);
    uikit::Decor(art, "Boss", Placement::Center(Vec2(0.f), Vec2(0.24f * d)), rim, 0.12f * d);
    return art;
}

void BuildResult(engine::Node* canvas, GameManager* gm) {
    auto* result = uikit::Add<ResultUI>(canvas, "ResultUI", Placement::Fill(), false);
    gm->resultUI = result;
    engine::Node* root = &result->node();
    uikit::Blocker(root, "Dim", Placement::Fill(), pal::kDimMask);
    engine::Node* panel = uikit::Group(root, "ResultPanel", Placement::Fill());
    result->resultPanel = panel;
    result->titleText =
        uikit::Text(panel, "TitleText", "VICTORY!", kTitleOverCard, LabelStyle::OverScene(kResultTitleSize));
    engine::Node* card = Card(panel, nullptr);
    result->levelText = uikit::Text(card, "LevelText", "LEVEL 1", kCardHeading, LabelStyle::OnPanel(80.f));
    result->SuccessImage = Badge(card, "SuccessImage", pal::kCoins, engine::ui::Rgb(0x2E5AAC), true);
    result->FailImage = Badge(card, "FailImage", kFailGreyDark, kFailGrey, false);
    result->continueButton =
        uikit::NamedButton(card, "ContinueButton", "CONTINUE", kWideButton, ButtonStyle::Primary());
    result->retryButton =
        uikit::NamedButton(card, "RetryButton", "AGAIN", kLeftButton, ButtonStyle::Secondary(), false);
    result->skipBtn = uikit::NamedButton(card, "SkipBtn", "SKIP", kRightButton, ButtonStyle::Coins(), false);

    engine::Node* unlock = uikit::Group(root, "UnlockPanel", Placement::Fill(), false);
    result->unlockPanel = unlock;
    engine::Node* unlockCard = Card(unlock, "NEW ITEM");
    Badge(unlockCard, "Icon", pal::kSecondaryEdge, pal::kSecondary, true);
    engine::ui::MakeBar(unlockCard, "Progress", Placement::Center({0.f, -180.f}, {640.f, 48.f}), 0.f);
    uikit::NamedButton(unlockCard, "ClaimButton", "CONTINUE", kWideButton, ButtonStyle::Primary());
}

void BuildRevive(engine::Node* canvas, GameManager* gm) {
    gm->revengUI = Screen(canvas, "RevengUI");
    engine::Node* card = Card(gm->revengUI.get(), "Revive Countdown");
    engine::ui::MakeRadial(card, "Countdown", kCountdown, 1.f, pal::kSecondary);
    uikit::Decor(card, "CountdownFace", Placement::Center(kCountdown.position, Vec2(260.f)), pal::kWhite, 130.f);
    uikit::Text(card, "CountdownText", "10", Placement::Center(kCountdown.position, Vec2(260.f)),
                LabelStyle::OnPanel(150.f));
    uikit::NamedButton(card, "ReviveButton", " Revive", kWideButton, ButtonStyle::Primary());
    // A caption that is pressed like a button: the quiet way out of the offer.
    Label* noThanks = uikit::Text(card, "NoThanks", "No,Thanks", Placement::Center({0.f, -450.f}, {500.f, 120.f}),
                                  LabelStyle::OnPanel(engine::ui::kBodyText));
    noThanks->raycastTarget = true;
    noThanks->node().AddComponent<engine::ui::Button>();
}

void BuildOverlays(engine::Node* canvas, GameManager* gm) {
    gm->shopBg = &uikit::Blocker(canvas, "ShopBg", Placement::Fill(), pal::kDimMask, 0.f, false)->node();
    gm->shopUI = Screen(canvas, "ShopUI");
    engine::Node* shopCard = Card(gm->shopUI.get(), "SKIN");
    uikit::NamedButton(shopCard, "CloseButton", "CLOSE", kWideButton, ButtonStyle::Secondary());
    gm->rateGamePanel = Screen(canvas, "RateGamePanel");
    gm->rateGamePanel->AddComponent<RateGame>();
    Card(gm->rateGamePanel.get(), "RATE US");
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
    BuildResult(canvas, gm);
    BuildRevive(canvas, gm);
    BuildOverlays(canvas, gm);
    BuildMasksAndToast(canvas, gm);
    return canvas;
}
