// The HUD leaves clear the band where projectiles come into the picture: the bot plays a level of arrows,
// one of fire arrows and one of fruit at a phone's three shapes, and on every frame each projectile in its
// first moments in view (as long as a quick player takes to see it coming) is checked against the box of
// everything the HUD draws. Twice a second the layout check reads the HUD as it stands in play (the praise,
// the warning, the wave bar and the coins where they moved to).
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/text/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/Projectile.h"
#include "game/content/LayoutAudit.h"
#include "game/ui/PlayUI.h"
#include "tests/game/GameTestKit.h"
#include "tests/game/bot/Autoplay.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::ui::UiRect;

struct Shape {
    const char* name;
    int width, height;
};
constexpr Shape kShapes[] = {{"9:16", 540, 960}, {"9:19.5", 1080, 2340}, {"3:4", 1536, 2048}};

constexpr float kEntering = 0.3f;  // seconds in view: a quick person's reaction, the slowest of them included
constexpr float kArrowLength = 0.95f;  // from the tip (the arrow's root) back along its +x axis
constexpr float kMargin = 0.02f;       // of the screen's width: the projectile's own width on screen

// The first packaged level whose sub-waves shoot fire arrows.
int FirstFireLevel() {
    const nlohmann::json data = testkit::PackagedData();
    auto fires = [&](int wave) {
        for (const auto& w : data["waves"])
            if (w["id"] == wave)
                for (int sub : w["subWavesData"])
                    for (const auto& s : data["subWaves"])
                        if (s["id"] == sub && s["isFireArrow"] == 1) return true;
        return false;
    };
    return testkit::FirstLevelWhere([&](const nlohmann::json& level) {
        for (int wave : level["waves"])
            if (fires(wave)) return true;
        return false;
    });
}

// The boxes, in window pixels, of what the HUD draws now, each named after its element of the HUD.
void Drawn(const engine::Node& n, const std::string& element, const engine::ui::UiSystem& ui,
           std::vector<std::pair<std::string, UiRect>>& out) {
    if (!n.activeSelf()) return;
    if (auto* group = n.GetComponent<engine::ui::CanvasGroup>(); group && group->alpha <= 0.01f) return;
    const auto* graphic = n.GetComponent<engine::ui::Graphic>();
    const auto* label = n.GetComponent<engine::ui::Label>();
    const bool shows = graphic && graphic->color.w * graphic->tint.w > 0.01f && (!label || !label->text.empty());
    if (shows) {
        const UiRect r = engine::ui::RectOf(const_cast<engine::Node&>(n)).worldRect();
        out.push_back({element, {ui.CanvasToScreen(r.min), ui.CanvasToScreen(r.max)}});
    }
    for (const auto& child : n.children()) Drawn(*child, element, ui, out);
}

bool Inside(Vec2 p, const UiRect& box, float margin) {
    return p.x > box.min.x - margin && p.x < box.max.x + margin && p.y > box.min.y - margin &&
           p.y < box.max.y + margin;
}

// Watches a bot's run: what of the HUD lies over a projectile coming into the picture.
struct BandWatch {
    struct Seen {
        engine::Ref<engine::Node> node;
        float inView = 0.f;
    };
    engine::World& world;
    Vec2 screen;
    engine::TextRenderer& text;
    std::set<std::string> layout;  // what the layout check found
    int frames = 0;
    std::vector<Seen> seen;
    std::set<std::string> covered;  // "element over projectile kind"
    int checked = 0;                // projectile looks made while entering, each against the whole HUD

    void Look(float dt) {
        engine::Camera* camera = engine::Camera::MainCamera(world);
        auto* ui = world.GetService<engine::ui::UiSystem>();
        PlayUI* hud = GameManager::instance ? GameManager::instance->playUI.get() : nullptr;
        if (!camera || !ui || !hud) return;
        if (++frames % 30 == 0)  // the HUD's own problems (each screen is checked by itself)
            for (const std::string& problem : LayoutAudit::Check(world, text))
                if (problem.starts_with(hud->node().name + ":")) layout.insert(problem);
        const Vec2 picture = camera->viewportSize;  // the renderer keeps it at the window's size; the bot's own
        camera->viewportSize = screen;
        std::vector<std::pair<std::string, UiRect>> boxes;
        if (hud->node().activeInHierarchy())
            for (const auto& element : hud->node().children()) Drawn(*element, element->name, *ui, boxes);
        std::erase_if(seen, [](const Seen& s) { return !s.node; });
        world.ForEachComponent<Projectile>([&](Projectile* p) {
            const std::optional<Vec3> tip = camera->WorldToScreenPoint(p->node().position());
            const bool inPicture = tip && tip->x >= 0.f && tip->x <= screen.x && tip->y >= 0.f && tip->y <= screen.y;
            Seen* s = nullptr;
            for (Seen& e : seen)
                if (e.node.get() == &p->node()) s = &e;
            if (!s && !inPicture) return;
            if (!s) s = &seen.emplace_back(Seen{&p->node(), 0.f});
            else s->inView += dt;
            if (s->inView > kEntering) return;
            ++checked;
            const bool arrow = p->Kind() == std::string("arrow") || p->Kind() == std::string("fireArrow");
            std::vector<Vec2> points{Vec2(*tip)};
            if (arrow)
                if (auto tail = camera->WorldToScreenPoint(p->node().TransformPoint({kArrowLength, 0.f, 0.f})))
                    points.push_back(Vec2(*tail));
            for (const auto& [path, box] : boxes)
                for (Vec2 at : points)
                    if (Inside(at, box, kMargin * screen.x)) covered.insert(path + " over a " + p->Kind());
        });
        camera->viewportSize = picture;
    }
};

}  // namespace

TEST(HudBand, NothingOfTheHudLiesOverAProjectileComingIntoThePicture) {
    const int fruit = testkit::FirstLevelWhere([](const nlohmann::json& l) { return l["special"] == "Fruits"; });
    const int fire = FirstFireLevel();
    const int last = static_cast<int>(testkit::PackagedData()["levels"].size());  // the widest spread of angles
    ASSERT_GT(fruit, 0);
    ASSERT_GT(fire, 0);
    engine::TextRenderer text;
    ASSERT_TRUE(text.ok());
    for (const Shape& shape : kShapes)
        for (int level : {fire, fruit, last}) {
            SCOPED_TRACE(std::string(shape.name) + ", level " + std::to_string(level));
            bottest::Autoplay run(bottest::Levels(1), level);
            auto* ui = run.g.world->GetService<engine::ui::UiSystem>();
            ASSERT_NE(ui, nullptr);
            ui->SetScreenSize(shape.width, shape.height);
            BandWatch watch{*run.g.world, Vec2(shape.width, shape.height), text, {}, 0, {}, {}, 0};
            Bot* bot = run.bot.get();
            run.input.DriveWith([&watch, bot](engine::Input& in, float dt) {
                watch.Look(dt);
                return bot->Step(in, dt);
            });
            ASSERT_TRUE(run.Run());
            EXPECT_GT(watch.checked, 100) << "projectiles were seen coming in";
            std::set<std::string> kinds;
            for (const engine::TraceEvent& e : run.g.world->trace().Of("spawn")) kinds.insert(e.fields["kind"]);
            if (level == fire) {
                EXPECT_TRUE(kinds.count("fireArrow"));
            }
            if (level == fruit) {
                EXPECT_TRUE(kinds.count("watermelon") && kinds.count("tomato") && kinds.count("grape"));
            }
            for (const std::string& c : watch.covered) ADD_FAILURE() << c;
            for (const std::string& problem : watch.layout) ADD_FAILURE() << problem;
        }
}
