#include "game/content/SceneBindings.h"

#include <functional>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilders.h"
#include "game/content/StartControl.h"
#include "game/core/GameManager.h"
#include "game/ui/PlayUI.h"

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

}  // namespace

void SceneBindings::Bind(engine::World& w, GameManager* gm) {
    engine::Node* canvas = w.FindIncludingInactive("Canvas");
    AddStartControl(gm);
    OnClick(canvas, "PlayUI/ShopBtn", [gm] { gm->EnterShop(true); });
    OnClick(canvas, "PlayUI/SettingsBtn", [gm] { gm->ShowSettings(); });
    OnClick(canvas, "PlayUI/NextButton", [gm] { gm->ReloadLevel(); });
    if (PlayUI* hud = gm->playUI.get()) {
        OnClick(canvas, "PlayUI/TestFlyMoney", [hud] { hud->TestFlyMoney(); });
        OnClick(canvas, "PlayUI/TestToast", [hud] { hud->TestToast(); });
    }
    OnClick(canvas, "ShopUI/Card/CloseButton", [gm] { gm->EnterShop(false); });
    OnClick(canvas, "ResultUI/ResultPanel/Card/ContinueButton", [gm] { gm->NextLevel(false); });
    OnClick(canvas, "ResultUI/ResultPanel/Card/RetryButton", [gm] { gm->ReloadLevel(); });
    OnClick(canvas, "ResultUI/ResultPanel/Card/SkipBtn", [gm] { gm->NextLevel(true); });
    OnClick(canvas, "ResultUI/UnlockPanel/Card/ClaimButton", [gm] { gm->ReloadLevel(); });
    // Accepting the revive reloads the scene with the revive state kept: the
    // new scene's first frame finds "Revenge" = 1 and plays on from the wave reached.
    OnClick(canvas, "RevengUI/Card/ReviveButton", [gm, &w] {
        gm->ButtonOnClickByRewardedAd("revive", [&w] { w.LoadScene(w.activeScene()); });
    });
    OnClick(canvas, "RevengUI/Card/NoThanks", [gm] { gm->FinishStory(); });
}
