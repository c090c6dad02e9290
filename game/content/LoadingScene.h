#pragma once
// The loading screen, "LoadingScene": the play scene's sky and islands with the warrior on his island
// facing the player, the sound manager, and "Loading" with its screen:
//
//   Main Camera/Zhuanchang        the transition picture, a quad just before the camera (hidden)
//   Player                        the character, with its animator (Idle; Fly on the trigger "Fly")
//     Character                   the warrior's outfit model
//   Canvas
//     TapArea                     the full-screen tap that starts the take-off
//     Logo                        the game's logo picture
//     TapToPlay                   "TAP TO PLAY"
//     Mask                        black, clear until the end
//
// Its tap leads to "PlayScene" about 3.3 s later.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class World;
}

class LoadingScene {
public:
    LoadingScene() = delete;
    static void Build(engine::World& world);

    static constexpr const char* kLogoPicture = "Loading/img_logo";
    static constexpr const char* kTransitionPicture = "Loading/img_zhuanchang";
    /// The files of its pictures under the resources folder `assets`, in the order it loads them.
    static std::vector<std::string> PictureFiles(const std::filesystem::path& assets);
};
