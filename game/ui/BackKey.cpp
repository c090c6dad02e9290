#include "game/ui/BackKey.h"

#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"

std::vector<BackKey::Panel> BackKey::PlayScenePanels() {
    // In the canvas's drawing order, reversed: what is drawn last lies on top.
    return {
        {"language", "SettingsUI/LanguagePanel", "SettingsUI/LanguagePanel/Card/CloseButton"},
        {"settings", "SettingsUI", "SettingsUI/Card/CloseButton"},
        {"luck", "LuckDrawUI", "LuckDrawUI/NoThanks"},  // shown once the visit may be declined
        {"rate", "RateGamePanel", "RateGamePanel/Content/Card/LaterButton"},
        {"shop", "ShopUI", "ShopUI/Card/CloseButton"},  // held while a draw runs
        // Refusing the revive ends the level as lost, as the countdown running out does: no progress is lost.
        {"revive", "RevengUI", "RevengUI/Card/NoThanks"},
        // Continue, skip and refuse there would move on a level or give up an earned goods unasked.
        {"result", "ResultUI", ""},
    };
}

void BackKey::Update() {
    if (world().input().GetKeyDown(engine::Key::Escape)) Back();
}

bool BackKey::Back() {
    engine::Trace& trace = world().trace();
    // A drop-down's open list is the topmost thing of all.
    for (engine::ui::Dropdown* dropdown : node().GetComponentsInChildren<engine::ui::Dropdown>())
        if (dropdown->expanded()) {
            dropdown->Hide();
            if (trace.on()) trace.Record("back", {{"panel", "dropdown"}});
            return true;
        }
    for (const Panel& panel : panels) {
        const engine::Node* root = node().Find(panel.root);
        if (!root || !root->activeInHierarchy()) continue;
        engine::Node* control = panel.close.empty() ? nullptr : node().Find(panel.close);
        auto* button = control ? control->GetComponent<engine::ui::Button>() : nullptr;
        const bool closes = button && control->activeInHierarchy() && button->IsInteractable();
        if (trace.on()) {
            if (closes)
                trace.Record("back", {{"panel", panel.name}});
            else
                trace.Record("back", {{"panel", panel.name}, {"closed", false}});
        }
        if (closes) button->Press();
        return closes;
    }
    if (trace.on()) trace.Record("back", {{"panel", "none"}});
    return false;
}

bool BackKey::HasOpenPanel() const {
    for (const Panel& panel : panels)
        if (const engine::Node* root = node().Find(panel.root); root && root->activeInHierarchy()) return true;
    for (engine::ui::Dropdown* dropdown : node().GetComponentsInChildren<engine::ui::Dropdown>())
        if (dropdown->expanded()) return true;
    return false;
}
