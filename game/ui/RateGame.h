#pragma once
// The rate prompt, on the rating panel: on the levels the game data lists it opens over the victory, shows
// its question half a second later and, when the player agrees, opens the game's store page. Once answered
// it stays away until the play scene is loaded anew.
//
// The store page is the build setting BULWARK_STORE_URL (an https link); the prompt opens that link only.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Node;
}

class RateGame : public engine::Component {
public:
    engine::Ref<engine::Node> rateGame;  ///< scene: the prompt's content, shown 0.5 s after the panel
    bool isShow = true;                  ///< the prompt may still be shown in this play scene

    /// The build's store link.
    static const char* StoreUrl();

    /// Opens the panel when the stored level is one of the configured ones (and the prompt is switched on and
    /// not answered yet); true when it did.
    bool IsDisplayPanel();
    /// Shows the prompt's content.
    void OnRateGame();
    void CancelBtnOnClick();
    void GoRateGameBtnOnClick();
    /// Opens the store page (an https link; anything else is refused with a log line).
    void OpenUrl();

    void Awake() override;
    void Start() override;
};
