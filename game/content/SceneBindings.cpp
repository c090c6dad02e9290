#include "game/content/SceneBindings.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilders.h"
#include "game/content/StartControl.h"
#include "game/core/GameManager.h"
#include "game/economy/UnlockUI.h"
#include "game/ui/BackKey.h"
#include "game/ui/PlayUI.h"
#include "game/ui/RateGame.h"
#include "game/ui/ResultUI.h"
#include "game/ui/RevengeUI.h"
#include "game/ui/StorageNotice.h"

namespace {

// Adds `fn` to the button at `path` under the canvas; a missing control is a
// scene-building mistake, logged so that it is found.
void OnClick(engine::Node* canvas, const char* path, std::function<void()> fn) {
    engine::Node* node = canvas ? canvas->Find(path) : nullptr;
    auto* button = node ? node->GetComponent<engine::ui::Button>() : nullptr;
    if (!button) {
        engine::LogError("play scene: no button at 'Canvas/", path, "' to bind");
        return;
    }
    button->onClick.AddListener(std::move(fn));
}

// The invisible full-screen start button, first under the HUD so that the
// HUD's own buttons (drawn after it) stay on top of it.
void AddStartControl(GameManager* gm) {
    if (!gm->playUI) return;
    engine::Node* hud = &gm->playUI->node();
    engine::ui::Image* area =
        engine::ui::MakeImage(hud, "StartControl", engine::ui::Placement::Fill(), engine::Vec4(0.f));  // unseen
    area->node().SetAsFirstSibling();
    auto* start = area->node().AddComponent<engine::ui::Button>();
    start->onClick.AddListener([gm] {
        if (gm->gp == GamePhase::Prepare) gm->GameStart();
    });
    auto* control = hud->AddComponent<StartControl>();
    control->gm = gm;
    control->button = &area->node();
}

// The result screen routes through its own operations: the analytics events, the interstitial plan's
// counters and the reward are theirs.
void BindResult(engine::Node* canvas, GameManager* gm) {
    engine::Ref<ResultUI> result = gm->resultUI;
    OnClick(canvas, "ResultUI/ResultPanel/Card/ContinueButton", [result] {
        if (result) result->Continue(false);
    });
    OnClick(canvas, "ResultUI/ResultPanel/Card/RetryButton", [result] {
        if (result) result->Retry();
    });
    OnClick(canvas, "ResultUI/ResultPanel/Card/SkipBtn", [result] {
        if (result) result->PlayAd();
    });
    engine::Node* panel = result ? result->unlockPanel.get() : nullptr;
    engine::Ref<UnlockUI> unlock = panel ? panel->GetComponent<UnlockUI>() : nullptr;
    const std::pair<const char*, void (UnlockUI::*)()> buttons[] = {
        {"ResultUI/UnlockPanel/Card/AdBtn", &UnlockUI::PlayAd},
        {"ResultUI/UnlockPanel/Card/UnAdBtn", &UnlockUI::GotReward},
        {"ResultUI/UnlockPanel/Card/ContinueBtn", &UnlockUI::ContinueBtnOnClick},
        {"ResultUI/UnlockPanel/Card/RefuseBtn", &UnlockUI::RefuseBtnOnClick},
    };
    for (const auto& button : buttons) {
        auto action = button.second;  // a plain copy: the browser build's compiler cannot capture a binding
        OnClick(canvas, button.first, [unlock, action] {
            if (UnlockUI* u = unlock.get()) (u->*action)();
        });
    }
}

// Accepting the revive reloads the scene with the revive state kept: the new scene's first frame finds
// "Revenge" = 1 and plays on from the wave reached. Refusing ends the level as lost.
void BindRevive(engine::Node* canvas, GameManager* gm) {
    engine::Node* screen = gm->revengUI.get();
    engine::Ref<RevengeUI> revive = screen ? screen->GetComponent<RevengeUI>() : nullptr;
    OnClick(canvas, "RevengUI/Card/ReviveButton", [revive] {
        if (revive) revive->PlayAd();
    });
    OnClick(canvas, "RevengUI/Card/NoThanks", [gm] { gm->FinishStory(); });
    OnClick(canvas, "RevengUI/TapArea", [revive] {
        if (revive) revive->SpeedUp();
    });
}

void BindRatePrompt(engine::Node* canvas, GameManager* gm) {
    engine::Node* panel = gm->rateGamePanel.get();
    engine::Ref<RateGame> rate = panel ? panel->GetComponent<RateGame>() : nullptr;
    OnClick(canvas, "RateGamePanel/Content/Card/RateButton", [rate] {
        if (rate) rate->GoRateGameBtnOnClick();
    });
    OnClick(canvas, "RateGamePanel/Content/Card/LaterButton", [rate] {
        if (rate) rate->CancelBtnOnClick();
    });
}

}  // namespace

void SceneBindings::Bind(engine::World& w, GameManager* gm) {
    engine::Node* canvas = w.FindIncludingInactive("Canvas");
    AddStartControl(gm);
    OnClick(canvas, "PlayUI/ShopBtn", [gm] { gm->EnterShop(true); });
    OnClick(canvas, "PlayUI/SettingsBtn", [gm] { gm->ShowSettings(); });
    OnClick(canvas, "PlayUI/NextButton", [gm] { gm->ReloadLevel(); });
#if BULWARK_TEST_CONTROLS
    if (PlayUI* hud = gm->playUI.get()) {
        OnClick(canvas, "PlayUI/TestFlyMoney", [hud] { hud->TestFlyMoney(); });
        OnClick(canvas, "PlayUI/TestToast", [hud] { hud->TestToast(); });
    }
#endif
    OnClick(canvas, "ShopUI/Card/CloseButton", [gm] { gm->EnterShop(false); });
    BindResult(canvas, gm);
    BindRevive(canvas, gm);
    BindRatePrompt(canvas, gm);
    if (canvas) canvas->AddComponent<BackKey>()->panels = BackKey::PlayScenePanels();
    if (canvas) canvas->AddComponent<StorageNotice>();
}
