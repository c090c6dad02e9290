#pragma once
// What the bot reads each frame: only what a player sees. Which screen shows (told by the interface
// elements shown), where the projectiles in the main camera's picture are and how they move (their
// positions from look to look: one still off screen is not seen at all), where the warrior stands and
// whether he has fallen, and where a visible control is on the screen. It never reads the game's phase or
// data, and it changes nothing.
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Ref.h"
#include "game/bot/BotScreen.h"

namespace engine {
class Camera;
class Node;
class World;
}  // namespace engine

/// One projectile in view.
struct SeenProjectile {
    int id = 0;                  ///< given when it comes into view, stable while it stays there
    engine::Vec3 position{0.f};  ///< world
    engine::Vec3 velocity{0.f};  ///< world units per second over its last move (0 before it moves, or at rest)
    bool incoming = false;       ///< flying at the warrior's aim point
    float incomingFor = 0.f;     ///< seconds it has been seen incoming (in view: a person's reaction counts from here)
    float angle = 0.f;           ///< degrees round the aim point, in his plane: 0 above, 90 towards +x
    float distance = 0.f;        ///< from the aim point
    float luck = 0.f;            ///< a draw in [0, 1) made on first sight, for steps that play imperfectly
    float slip = 0.f;  ///< a standard normal draw (within +-2.5) made on first sight: how far off an aim at it ends
    float reactionDraw = 0.f;  ///< one more such draw: how much quicker (below 0) or slower than usual it is reacted to
};

class BotView {
public:
    /// `seed` feeds the bot's own draws (never the game's random source, so a bot run replays).
    BotView(engine::World& world, uint32_t seed);

    /// Reads the screen as the last frame left it; `dt` is the time that frame ran.
    void Look(float dt);

    BotScreen screen() const { return screen_; }
    /// The scene was (re)loaded since the last look.
    bool newScene() const { return newScene_; }
    /// The result panel shows its victory form (the continue button), or its failure form.
    bool victoryShown() const { return victory_; }
    bool failureShown() const { return failure_; }
    /// The warrior has fallen in this scene.
    bool warriorFallen() const { return fallen_; }
    /// The warrior's aim point (his chest), when he is in view.
    std::optional<engine::Vec3> aimPoint() const { return aim_; }
    /// The projectiles in the main camera's picture (none without a camera).
    const std::vector<SeenProjectile>& projectiles() const { return seen_; }
    /// Whether a world point lies inside the camera's picture (in front of it, within its viewport).
    static bool InPicture(const engine::Camera& camera, engine::Vec3 point);

    /// The window in pixels.
    engine::Vec2 screenSize() const;
    /// The topmost interface element under a window point that takes the pointer, or nullptr.
    engine::Node* ElementAt(engine::Vec2 screenPoint) const;
    /// The centre, in window pixels, of the interface element at `path` under "Canvas" when it is shown.
    std::optional<engine::Vec2> PointOf(std::string_view path) const;
    std::optional<engine::Vec2> PointOf(const engine::Node& element) const;
    /// Whether the element at `path` under "Canvas" is shown.
    bool Shows(std::string_view path) const;
    /// The element at `path` under "Canvas", shown or not (nullptr when there is none), to read as it looks.
    const engine::Node* Element(std::string_view path) const;
    /// Whether a finger on the element's centre would press it: it is shown, the topmost element there is it
    /// or inside it (nothing lies over it), and it does not look disabled.
    bool Pressable(std::string_view path) const;
    bool Pressable(const engine::Node& element) const;
    /// The text of the label at `path` (or the first label inside it) while it is shown; empty otherwise.
    std::string TextOf(std::string_view path) const;
    /// The height, in window pixels, of a row of the view with no interface element along it from
    /// `centreX - halfWidth` to `centreX + halfWidth` (a drag along it reaches the game, not a control): the
    /// rows tried are at 30, 40, 20, 50 and 60 % of the screen's height. None when every one is covered.
    std::optional<float> OpenRow(float centreX, float halfWidth) const;
    /// The scene, for steps that read more of what is on screen (the squad's figures for the throw): to be
    /// read as a player sees it, never changed and never asked for the game's state.
    const engine::World& world() const { return world_; }

private:
    struct Track {
        engine::Ref<engine::Node> node;
        engine::Vec3 last{0.f};      // where it was when it last moved
        engine::Vec3 velocity{0.f};  // over its last move
        float sinceMove = 0.f;       // seconds since it last moved
        int id = 0;
        float luck = 0.f, slip = 0.f, reactionDraw = 0.f;
        float incomingFor = 0.f;
        bool seen = false;
    };
    BotScreen Classify();
    void LookAtWarrior();
    void LookAtProjectiles(float dt);
    Track& TrackOf(engine::Node& node);
    float NormalDraw();
    static void Follow(Track& t, engine::Vec3 position, float dt);

    engine::World& world_;
    engine::Ref<engine::Node> canvas_;
    std::mt19937 random_;  // the misses' luck
    std::mt19937 draws_;   // the aims' errors and the reactions' spread, apart: a seed lets the same ones through
    BotScreen screen_ = BotScreen::Loading;
    bool newScene_ = false, victory_ = false, failure_ = false, fallen_ = false, throwSeen_ = false;
    std::optional<engine::Vec3> aim_;
    std::vector<Track> tracks_;
    std::vector<SeenProjectile> seen_;
    int nextId_ = 1;
};
