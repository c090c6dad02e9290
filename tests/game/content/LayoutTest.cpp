// Every screen the gallery opens, headless, in English and Chinese at 9:16, 9:19.5 and 3:4: the layout check
// (text measured in the game's fonts) finds no text wider than its box, nothing past the screen's edge and no
// text running into other text or into a control, from the screen's opening until it has settled.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/anim/AnimationService.h"
#include "engine/audio/Mixer.h"
#include "engine/fx/ParticleService.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/UiSystem.h"
#include "game/content/GalleryShow.h"
#include "game/content/LayoutAudit.h"
#include "tests/game/GameTestKit.h"

namespace {

struct Shape {
    const char* name;
    int width, height;
};
constexpr Shape kShapes[] = {{"9:16", 540, 960}, {"9:19.5", 540, 1170}, {"3:4", 720, 960}};

// The problems seen on `screen` in `language` at `shape`, each once.
std::set<std::string> Problems(const char* screen, const char* language, const Shape& shape,
                               engine::TextRenderer& text) {
    testkit::GameWorld g;
    engine::World& w = *g.world;
    w.AddService<engine::PhysicsWorld>();
    w.AddService<engine::AnimationService>(w);
    w.AddService<engine::ParticleService>(w);
    w.AddService<engine::ui::UiSystem>(w).SetScreenSize(shape.width, shape.height);
    w.AddService(engine::Mixer::CreateNull());
    w.random().Seed(1);
    game::BootOptions options;
    options.dataFolder = g.folder.path().string();
    options.language = language;
    options.show = screen;
    std::set<std::string> seen;
    if (!game::Boot(w, options)) return {"no boot"};
    GalleryShow* show = w.FindComponents<GalleryShow>().front();
    for (int i = 0; i < 600 && !show->opened(); ++i) g.Frames(1, 1.f / 60.f);
    if (!show->opened()) return {"the screen never opened"};
    for (int check = 0; check < 8; ++check) {  // four seconds: every pop-in and fill is over
        g.Frames(30, 1.f / 60.f);
        for (const std::string& p : LayoutAudit::Check(w, text)) seen.insert(p);
    }
    return seen;
}

class Layout : public ::testing::TestWithParam<const char*> {};

TEST_P(Layout, FitsInBothLanguagesAtEveryShape) {
    engine::TextRenderer text;
    ASSERT_TRUE(text.ok());
    for (const char* language : {"en", "cn"})
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(std::string(language) + " " + shape.name);
            for (const std::string& problem : Problems(GetParam(), language, shape, text)) ADD_FAILURE() << problem;
        }
}

// "loading" needs a drawn world and "wave" the autoplay bot: "start" stands for the HUD.
INSTANTIATE_TEST_SUITE_P(Screens, Layout,
                         ::testing::Values("start", "throw", "victory", "defeat", "revive", "unlock", "unlocked",
                                           "rate", "shop", "shop_shields", "shopscene", "luck_small", "luck_big",
                                           "settings", "language", "toast"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
