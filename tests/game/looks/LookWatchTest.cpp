// Hot reload: a look file changed while the game runs is read again within a second and the open scene is
// loaded afresh with it; a bad one keeps the look in use and says why on screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/looks/LookWatch.h"
#include "game/looks/Looks.h"
#include "game/ui/Picture.h"
#include "tests/game/GameTestKit.h"

namespace fs = std::filesystem;

namespace {

// Replaces `from` with `to` in `file` and moves its time on, as a save does.
void Edit(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = testkit::ReadFile(file);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    const auto stamp = fs::last_write_time(file);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    fs::last_write_time(file, stamp + std::chrono::seconds(1));
}

engine::Node* Ribbon(engine::World& world) { return world.FindIncludingInactive("PlayImage"); }

}  // namespace

TEST(LookWatch, AChangedLookReloadsTheOpenSceneAndABadOneKeepsIt) {
    testkit::GameWorld g;
    const fs::path assets = g.folder.path() / "assets";
    fs::copy(BULWARK_ASSETS_DIR, assets, fs::copy_options::recursive);
    g.resources = engine::Resources(assets);
    g.Boot();
    g.Run(1.0);
    auto* watch = g.world->CreateNode("LookWatch")->AddComponent<LookWatch>();
    watch->assets = assets;
    g.Frames(1);
    ASSERT_TRUE(Ribbon(*g.world));
    EXPECT_EQ(Ribbon(*g.world)->GetComponent<Picture>()->color, engine::ui::Rgb(0x1B2A41, 0.32f));

    g.Run(2.0);
    EXPECT_EQ(g.world->trace().Of("scene_load").size(), 2u) << "nothing changed, nothing reloaded";
    Edit(assets / "looks" / "hud.json", R"("ribbonColor": "#1B2A41 0.32")", R"("ribbonColor": "#FF0000")");
    g.Run(1.0);
    ASSERT_EQ(g.world->trace().Of("scene_load").size(), 3u) << "the play scene loaded again";
    EXPECT_EQ(g.world->trace().Of("scene_load").back().fields["scene"], "PlayScene");
    ASSERT_TRUE(Ribbon(*g.world));
    const engine::Ref<engine::Node> reloaded = Ribbon(*g.world);
    EXPECT_EQ(reloaded->GetComponent<Picture>()->color, engine::ui::Rgb(0xFF0000));

    Edit(assets / "looks" / "hud.json", R"("ribbonColor": "#FF0000")", R"("ribbonColor": "red")");
    g.Run(1.0);
    EXPECT_EQ(g.world->trace().Of("scene_load").size(), 3u) << "a bad file reloads nothing";
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->GetComponent<Picture>()->color, engine::ui::Rgb(0xFF0000));
    EXPECT_EQ(Looks::Get().hud.ribbonColor, engine::ui::Rgb(0xFF0000)) << "the look in use stays";
    const auto toasts = g.world->trace().Of("toast");
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(
        toasts.back().fields["text"].get<std::string>().rfind("looks/hud.json: ribbonColor: expected a colour", 0), 0u)
        << toasts.back().fields.dump();

    std::vector<std::string> problems;
    ASSERT_TRUE(Looks::Load(BULWARK_ASSETS_DIR, problems));  // the packaged looks again, for the tests after this
}
