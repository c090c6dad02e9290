#pragma once
// The victory panel answers: its badge pops in, the reward counts up from 0 while coins fly from the reward
// line to the coin counter, and the counter steps up with each coin that lands. The panel has already made
// its credit (the stored coins change where and when they always do): only what two labels show runs behind
// for about a second, and each ends on the text the game gave it. A label the game writes meanwhile is the
// game's again at once. The badge's pop is a draw-only scale; the coins are pictures that let the pointer
// through.
#include <string>
#include <vector>

#include "engine/fx/ParticleRandom.h"
#include "engine/math/Math.h"
#include "engine/scene/Ref.h"

namespace engine {
class Node;
class World;
namespace ui {
class Label;
class RectTransform;
}  // namespace ui
}  // namespace engine
class FeedbackAudio;
class ResultUI;

class RewardShow {
public:
    static constexpr int kCoins = 8;

    /// Starts on the panel `result` just opened with `reward` credited; `total` is the balance after it.
    void Begin(engine::World& world, ResultUI& result, int reward, int total, engine::ParticleRandom& rng);
    /// Moves it on by `seconds` of real time; `audio` plays the coins' clinks.
    void Advance(float seconds, FeedbackAudio& audio);
    /// Everything as the game left it, now.
    void End();
    bool running() const { return running_; }

private:
    // A label whose text runs behind the game's for a while.
    struct Counting {
        engine::Ref<engine::ui::Label> label;
        std::string final, written;
        bool mine = false;
        void Take(engine::ui::Label* l, std::string finalText);
        void Show(const std::string& text);
        void Finish();
    };
    struct Coin {
        engine::Ref<engine::Node> node;
        engine::Vec2 bend{0.f};  // how far the arc bows out, canvas pixels
        bool landed = false;
    };
    void MoveCoins();

    bool running_ = false;
    float age_ = 0.f;
    int reward_ = 0, before_ = 0;
    engine::Ref<engine::Node> panel_;
    engine::Ref<engine::ui::RectTransform> badge_;
    Counting amount_, counter_;
    engine::Vec2 from_{0.f}, to_{0.f};
    std::vector<Coin> coins_;
    int landed_ = 0;
};
