#include "game/feedback/RewardShow.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/content/FeedbackSounds.h"
#include "game/content/UiKit.h"
#include "game/core/G.h"
#include "game/core/GameManager.h"
#include "game/feedback/FeedbackAudio.h"
#include "game/ui/Label.h"
#include "game/ui/Picture.h"
#include "game/ui/PlayUI.h"
#include "game/ui/ResultUI.h"

namespace {

// [SECTION] timings (real seconds from the panel's opening) and looks (canvas pixels at 1080 x 1920)
constexpr float kPopTime = 0.16f, kSettleTime = 0.32f;  // the badge swells past its size, then settles
constexpr float kPopFrom = 0.2f, kPopPeak = 1.18f;
constexpr float kCountFrom = 0.15f, kCountTime = 0.9f;
constexpr float kFirstCoin = 0.2f, kCoinEvery = 0.09f, kCoinFlight = 0.5f;
constexpr float kCoinSize = 64.f;
constexpr float kBend = 160.f;  // the most an arc bows out

float EaseOut(float u) { return 1.f - (1.f - u) * (1.f - u); }

engine::Vec2 CanvasPoint(const engine::Node& node) {
    if (const auto* rect = engine::ui::FindRect(node)) rect->SyncChain();
    return {node.position().x, node.position().y};
}

}  // namespace

// [SECTION] labels that run behind

void RewardShow::Counting::Take(engine::ui::Label* l, std::string finalText) {
    label = l;
    final = std::move(finalText);
    written = l ? l->text : std::string();  // what it shows now is ours to change, so is the final
    mine = l != nullptr;
}

void RewardShow::Counting::Show(const std::string& text) {
    if (!mine || !label) return;
    if (label->text != written && label->text != final) {
        mine = false;  // the game wrote something else: it is the game's
        return;
    }
    label->text = written = text;
}

void RewardShow::Counting::Finish() {
    if (mine && label && label->text == written) label->text = final;
    mine = false;
}

// [SECTION] the show

void RewardShow::Begin(engine::World& world, ResultUI& result, int reward, int total, engine::ParticleRandom& rng) {
    End();
    running_ = true;
    age_ = 0.f;
    landed_ = 0;
    reward_ = reward;
    before_ = total - reward;
    panel_ = result.resultPanel.get();
    badge_ = result.SuccessImage ? engine::ui::FindRect(*result.SuccessImage) : nullptr;
    // Nothing changes before the frame is drawn: whoever reads the panel as it opens reads the game's texts.
    amount_.Take(result.coinText.get(), std::to_string(reward));
    GameManager* gm = GameManager::instance;
    Label* hud = gm && gm->playUI ? gm->playUI->coinText : nullptr;
    counter_.Take(hud, G::FormatNum(total));

    engine::Node* icon = result.reward ? result.reward->Find("CoinIcon") : nullptr;
    from_ = icon ? CanvasPoint(*icon) : result.coinText ? CanvasPoint(result.coinText->node()) : engine::Vec2(0.f);
    to_ = hud && gm->playUI->moneyIcon ? CanvasPoint(gm->playUI->moneyIcon->node()) : from_;
    engine::Node* canvas = world.Find("Canvas");
    for (int i = 0; i < kCoins && canvas; ++i) {
        engine::Node* coin =
            uikit::Coin(canvas, "RewardCoin", uikit::Placement::Center({0.f, 0.f}, {kCoinSize, kCoinSize}));
        if (!coin) continue;
        coin->SetActive(false);
        coins_.push_back({coin, {rng.Range(-kBend, kBend), rng.Range(0.f, kBend)}});
    }
}

void RewardShow::Advance(float seconds, FeedbackAudio& audio) {
    if (!running_) return;
    if (!panel_ || !panel_->activeInHierarchy()) {  // the player went on: the panel is gone
        End();
        return;
    }
    const FeedbackSounds& sounds = FeedbackSounds::Get();
    if (badge_) {
        const float s = age_ < kPopTime ? kPopFrom + (kPopPeak - kPopFrom) * EaseOut(age_ / kPopTime)
                        : age_ < kSettleTime
                            ? kPopPeak + (1.f - kPopPeak) * (age_ - kPopTime) / (kSettleTime - kPopTime)
                            : 1.f;
        badge_->feedbackScale = s;
    }
    if (landed_ == 0) counter_.Show(G::FormatNum(before_));
    const float counted = std::clamp((age_ - kCountFrom) / kCountTime, 0.f, 1.f);
    amount_.Show(std::to_string(static_cast<int>(std::lround(reward_ * EaseOut(counted)))));
    MoveCoins();
    int landedNow = 0;
    for (const Coin& coin : coins_) landedNow += coin.landed ? 1 : 0;
    for (; landed_ < landedNow; ++landed_) {
        audio.Play(sounds.coinClink[static_cast<size_t>(std::min(2, landed_ * 3 / kCoins))]);
        counter_.Show(G::FormatNum(before_ + reward_ * (landed_ + 1) / kCoins));
    }
    const float last = kFirstCoin + kCoinEvery * (kCoins - 1) + kCoinFlight;
    if (counted >= 1.f && age_ >= std::max(kSettleTime, last)) End();
    age_ += seconds;  // the opening frame shows the show's start
}

void RewardShow::MoveCoins() {
    for (size_t i = 0; i < coins_.size(); ++i) {
        Coin& coin = coins_[i];
        if (!coin.node || coin.landed) continue;
        const float u = (age_ - kFirstCoin - kCoinEvery * static_cast<float>(i)) / kCoinFlight;
        if (u < 0.f) continue;
        if (u >= 1.f) {
            coin.landed = true;
            coin.node->SetActive(false);
            continue;
        }
        // A quadratic arc from the reward to the counter, bowing out by the coin's own bend, quickening.
        const float e = u * u * (3.f - 2.f * u);
        const engine::Vec2 mid = 0.5f * (from_ + to_) + coin.bend;
        const engine::Vec2 p = (1.f - e) * (1.f - e) * from_ + 2.f * (1.f - e) * e * mid + e * e * to_;
        coin.node->SetActive(true);
        coin.node->SetPosition({p.x, p.y, 0.f});
    }
}

void RewardShow::End() {
    if (badge_) badge_->feedbackScale = 1.f;
    badge_ = nullptr;
    amount_.Finish();
    counter_.Finish();
    for (Coin& coin : coins_)
        if (coin.node) coin.node->world().Destroy(coin.node.get());
    coins_.clear();
    panel_ = nullptr;
    running_ = false;
}
