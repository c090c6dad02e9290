#pragma once
// The game's looks, read from the files under assets/looks/ (assets/looks/README.md): the stage's places
// and scenery, the HUD's and the screens' colours, sizes and placements, the particle presets and the
// figures' animation clips. The builders keep what holds what; the numbers come from here.
#include <filesystem>
#include <string>
#include <vector>

#include "game/looks/AnimationLooks.h"
#include "game/looks/EnemyLooks.h"
#include "game/looks/HudLook.h"
#include "game/looks/LuckDrawLook.h"
#include "game/looks/ParticleLooks.h"
#include "game/looks/ScreensLook.h"
#include "game/looks/SettingsLook.h"
#include "game/looks/ShopLook.h"
#include "game/looks/StageLook.h"
#include "game/looks/WardrobeLook.h"

class Looks {
public:
    StageLook stage;
    HudLook hud;
    ScreensLook screens;
    SettingsLook settings;
    LuckDrawLook luckDraw;
    ShopLook shop;
    WardrobeLook wardrobe;
    EnemyLooks enemies;
    ParticleLooks particles;
    AnimationLooks animations;

    /// The looks in use: the last that Load took, else read once from the packaged resources (a problem there
    /// is logged and leaves the record's defaults).
    static const Looks& Get();
    /// Reads every look file under `assetsRoot`/looks. With no problem the result is in use from now on
    /// (what is built already keeps its look) and true; else `problems` gets one line per problem, naming
    /// the file and the JSON path ("looks/hud.json: coinBar.size: expected [x, y]"), and the looks in use stay.
    static bool Load(const std::filesystem::path& assetsRoot, std::vector<std::string>& problems);
    /// Reads the look files under `assetsRoot`/looks now, on any thread, for the next Load of the same folder
    /// to take instead of reading them itself: the start reads them beside the window's opening.
    static void ReadAhead(const std::filesystem::path& assetsRoot);
    /// The problems of the look files under `assetsRoot`/looks, without using them.
    static std::vector<std::string> Check(const std::filesystem::path& assetsRoot);
    /// Counts the looks taken into use (by Get's first read and each Load): what builds from them once, such
    /// as the animation controllers, builds again when it changes.
    static unsigned Generation();

private:
    /// Calls f(file, record) for each look file and the record it is read into.
    template <class F>
    void EachFile(F&& f);
    bool Read(const std::filesystem::path& assetsRoot, std::vector<std::string>& problems);
};
