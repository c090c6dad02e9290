#pragma once
// The shop's tests share: the game booted with the interface service, the shop opened as the HUD's button
// opens it, its tiles and controls by name, the "shop" trace, game data with more items, and stand-in models
// for the outfits and shields (registered only where the game has none of its own), so that icons and the
// dressed warrior have something to show.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/Character.h"
#include "game/combat/Warrilor.h"
#include "game/content/MeshKit.h"
#include "game/core/GameManager.h"
#include "game/economy/Pagination.h"
#include "game/economy/ShieldItem.h"
#include "game/economy/ShopManager.h"
#include "game/economy/SkinItem.h"
#include "tests/game/GameTestKit.h"

namespace shoptest {

/// Game data with `skins` outfits and `shields` shields, one unlock record each: item 1 outside the unlock
/// sequence, the others in it.
inline void MoreItems(nlohmann::json& data, int skins, int shields) {
    data["skins"] = nlohmann::json::array();
    data["shields"] = nlohmann::json::array();
    data["unlockGoods"] = nlohmann::json::array();
    int order = 0, id = 0;
    auto add = [&](const char* type, const char* table, const char* prefix, int n) {
        for (int i = 1; i <= n; ++i) {
            data[table].push_back(
                {{"id", i}, {"iconName", std::string(prefix) + std::to_string(i)}, {"name", std::to_string(i)}});
            data["unlockGoods"].push_back({{"id", ++id},
                                           {"type", type},
                                           {"typeId", i},
                                           {"unlockOrder", i == 1 ? 0 : ++order},
                                           {"ad", 0},
                                           {"levelNum", 2},
                                           {"name", prefix + std::to_string(i)}});
        }
    };
    add("skin", "skins", "outfit_", skins);
    add("shield", "shields", "shield_", shields);
}

/// Stand-in models "Characters/Models/Character<name>" (a figure with its Character, "Juese/dunPos" and
/// "TargetPoint") and "Shields/Models/<name>" for every item of the loaded data that has no template yet.
inline void RegisterStandInModels(engine::World& world) {
    engine::Templates& t = world.templates();
    int look = 0;
    for (const Skins& s : G::dc.gd.skinDict) {
        const std::string path = "Characters/Models/Character" + s.name;
        const float hue = float(look++ % 5) / 5.f;
        if (!t.Has(path))
            t.Register(path, [hue](engine::Node& root) {
                engine::World& w = root.world();
                root.AddComponent<Character>();
                engine::Node* figure = w.CreateNode("Juese", &root);
                meshkit::PartList p;
                p.Add(meshkit::Shape::Cylinder, {0.f, 0.6f, 0.f}, {0.6f, 1.2f, 0.5f},
                      engine::Vec4(0.9f, hue, 1.f - hue, 1.f))
                    .Add(meshkit::Shape::Sphere, {0.f, 1.45f, 0.f}, engine::Vec3(0.5f),
                         engine::Vec4(0.95f, 0.76f, 0.49f, 1.f));
                meshkit::Draw(*w.CreateNode("Body", figure), p.Merge());
                w.CreateNode("dunPos", figure)->localPosition = {-0.44f, 0.8f, 0.34f};
                w.CreateNode("TargetPoint", &root)->localPosition = {0.f, 1.1f, 0.f};
            });
    }
    look = 0;
    for (const Shields& s : G::dc.gd.shieldDict) {
        const std::string path = "Shields/Models/" + s.name;
        const float hue = float(look++ % 6) / 6.f;
        if (!t.Has(path))
            t.Register(path, [hue](engine::Node& root) {
                meshkit::PartList p;
                p.Add(meshkit::Shape::Disc, engine::Vec3(0.f), {1.1f, 0.06f, 1.1f},
                      engine::Vec4(0.79f, 0.83f, 0.88f, 1.f), {90.f, 0.f, 0.f})
                    .Add(meshkit::Shape::Disc, {0.f, 0.f, 0.03f}, {0.9f, 0.05f, 0.9f},
                         engine::Vec4(hue, 0.4f, 1.f - hue, 1.f), {90.f, 0.f, 0.f});
                meshkit::Draw(*root.world().CreateNode("Model", &root), p.Merge());
            });
    }
}

/// The game booted into the play scene, with the interface service and stand-in models.
class ShopWorld {
public:
    ShopWorld() : ui(&g.world->AddService<engine::ui::UiSystem>(*g.world)) {}

    /// Boots (with the data edited by `edit`, when given) and runs past the level's opening.
    void Boot(const std::function<void(nlohmann::json&)>& edit = nullptr) {
        if (edit) g.UseData(edit);
        g.Boot();
        g.Frames(1);
        RegisterStandInModels(*g.world);
        g.Frames(29);
    }
    /// Opens the shop as the HUD's shop button does and runs until its tiles are set up.
    void Open() {
        g.gm()->EnterShop(true);
        g.Frames(3);
    }
    void ShowShields() {
        shop()->ShowShieldTabContent();
        g.Frames(2);
    }
    ShopManager* shop() const { return ShopManager::instance.get(); }
    SkinItem* skin(int i) const { return shop()->skinItems.at(static_cast<size_t>(i)).get(); }
    ShieldItem* shield(int i) const { return shop()->shieldItems.at(static_cast<size_t>(i)).get(); }
    /// Presses the button at `path` under the shop's node ("Card/DrawButton"), as a finger would.
    void Press(const std::string& path) {
        engine::Node* n = shop()->node().Find(path);
        ASSERT_NE(n, nullptr) << path;
        auto* button = n->GetComponent<engine::ui::Button>();
        ASSERT_NE(button, nullptr) << path;
        button->Press();
    }
    double Now() const { return g.world->time().time(); }
    /// The "shop" events of `action`, in order.
    std::vector<engine::TraceEvent> Events(const std::string& action) const {
        std::vector<engine::TraceEvent> out;
        for (auto& e : g.world->trace().Of("shop"))
            if (e.fields["action"] == action) out.push_back(e);
        return out;
    }
    /// The texts of the toasts shown, in order.
    std::vector<std::string> Toasts() const {
        std::vector<std::string> out;
        for (auto& e : g.world->trace().Of("toast")) out.push_back(e.fields["text"].get<std::string>());
        return out;
    }
    Warrilor* warrior() const { return g.gm()->warrilor.get(); }

    testkit::GameWorld g;
    engine::ui::UiSystem* ui;  // owned by the world
};

}  // namespace shoptest
