#pragma once
// A tool for pictures of the game (`--show SCREEN`, used by scripts/gallery.sh): once the first play scene
// has settled, it opens one screen the way the game's own controls would, so that a screenshot taken a
// fixed number of frames later shows that screen. It plays no part in a normal run; nothing is built
// unless the flag asks for it.
//
// The screens, by name: "loading" (the loading screen; the program starts there), "start" (the level
// before play, with the drag hint), "wave" (play under way), "throw" (the throw guide), "victory",
// "defeat", "revive", "unlock" (the unlock panel filling), "unlocked" (its goods earned), "rate" (the
// rate prompt over the victory), "shop" and "shop_shields" (the shop overlay's two tabs), "shopscene",
// "luck_small" and "luck_big" (the lucky draw's wheels), "settings", "language" (the language buttons
// over the settings), "toast" and "tour" (the enemy camera tour the warrior's test launch starts).
//
// Once its screen is open it also reads the layout twice a second (LayoutAudit) and logs each problem it
// finds once, as "gallery: layout: ...".
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class TextRenderer;
}

class GalleryShow : public engine::Component {
public:
    /// Real seconds between the play scene's arrival and the screen's opening: the camera has slid in and
    /// the black mask is gone.
    static constexpr float kSettle = 1.f;

    /// Whether `screen` is one of the names above.
    static bool Knows(std::string_view screen);
    /// The names, comma-separated, for a message.
    static std::string Names();

    std::string screen;  ///< the screen to open

    GalleryShow();
    ~GalleryShow() override;
    /// Whether its screen is open (the audit runs from then on).
    bool opened() const { return open_; }
    void Start() override;
    void Update() override;

private:
    engine::Routine Open();
    engine::Routine OpenScreen();
    void Audit();

    bool open_ = false;
    float sinceAudit_ = 0.f;
    std::unique_ptr<engine::TextRenderer> text_;
    std::set<std::string> reported_;
};
