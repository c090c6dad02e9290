// Every picture the scenes name is in the resources: the play scene with its lucky draw and settings panel
// open, and the loading screen. (The goods' icons come with the items themselves and are not looked at here.)
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/res/Resources.h"
#include "engine/scene/Node.h"
#include "game/core/GameManager.h"
#include "game/core/Scenes.h"
#include "game/economy/LuckPanel.h"
#include "game/ui/Picture.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/Switch.h"
#include "game/ui/ToggleClick.h"
#include "tests/game/GameTestKit.h"

namespace {

bool IsGoodsIcon(const std::string& path) {
    return path.rfind("Characters/Icons/", 0) == 0 || path.rfind("Shields/Icons/", 0) == 0;
}

// The picture paths shown or held for showing by the scene's components.
std::set<std::string> Named(engine::World& world) {
    std::set<std::string> paths;
    for (Picture* p : world.FindComponents<Picture>(true)) paths.insert(p->picturePath());
    for (LuckPanel* panel : world.FindComponents<LuckPanel>(true))
        paths.insert(panel->BigTurntableBgs.begin(), panel->BigTurntableBgs.end());
    for (Switch* s : world.FindComponents<Switch>(true)) paths.insert({s->spOn, s->spOff});
    for (ToggleClick* t : world.FindComponents<ToggleClick>(true)) paths.insert({t->isOnBg, t->isOffBg});
    paths.erase("");
    return paths;
}

}  // namespace

TEST(Pictures, EveryPictureTheScreensNameIsInTheResources) {
    testkit::GameWorld g;
    g.Boot();
    g.Frames(1);
    g.gm()->EnterLuckDraw(true);
    g.gm()->ShowSettings();
    g.Frames(2);
    std::set<std::string> paths = Named(*g.world);
    g.world->LoadScene(Scenes::LOADING_SCENE);
    g.Frames(2);
    paths.merge(Named(*g.world));
    EXPECT_GE(paths.size(), 11u) << "the lucky draw's, the settings panel's and the loading screen's";
    for (const std::string& path : paths) {
        if (IsGoodsIcon(path)) continue;
        EXPECT_TRUE(g.resources.Locate(path, {".png"})) << path;
    }
}
