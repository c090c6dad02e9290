// The controller's interstitial plan and analytics events. No advertisement is ever shown: the plan only
// keeps its stored counters, and rewarded offers are granted at once.
#include <algorithm>
#include <optional>
#include <string>

#include "engine/log/Log.h"
#include "engine/log/Printable.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"
#include "game/core/G.h"
#include "game/core/GameEvent.h"
#include "game/core/GameManager.h"
#include "game/core/SDKManager.h"
#include "game/data/Prefs.h"
#include "game/data/StoredKeys.h"
#include "game/data/StoredTime.h"

// Start calls this on each scene load, as a fresh controller begins with FirstPlan again. Either
// enough days since the first login or a high enough stored level selects SecondPlan.
void GameManager::InitShowAdPlan() {
    const AdsConfig& ads = G::dc.gd.adsConfig;
    if (Prefs::Has(StoredKeys::FirstLoginTime.name) && Prefs::Has(StoredKeys::LoginTime.name)) {
        std::string stored = Prefs::Get(StoredKeys::FirstLoginTime);
        if (auto first = StoredTime::Decode(stored)) {
            long long days = StoredTime::DaysBetween(*first, StoredTime::Clock::now());
            // The limit is inclusive: with switchAdsPlanDays at 3, day 2 stays on FirstPlan and
            // day 3 switches.
            adPlan = days >= ads.switchAdsPlanDays ? ShowAdPlan::SecondPlan : ShowAdPlan::FirstPlan;
        } else {
            // Treated as absent. Every scene load asks again: the same text is reported once per run.
            static std::optional<std::string> reported;
            // An empty optional differs from every string, so the first unreadable text is logged
            // even when it is empty.
            if (reported != stored)
                engine::LogError("stored '", StoredKeys::FirstLoginTime.name, "' is not a time: '",
                                 engine::Printable(stored), "'; it counts as absent");
            reported = stored;
        }
    }
    // This test can only raise the plan, so a SecondPlan reached by days stands whatever the
    // level.
    if (adPlan == ShowAdPlan::FirstPlan && Prefs::Get(StoredKeys::Level) >= ads.switchAdsPlanLevel)
        adPlan = ShowAdPlan::SecondPlan;
}

// Asking changes stored state, so call it once per level change, as ReloadLevel does. With the
// master switch at 0 no counter moves.
bool GameManager::IsInterstitialAd() {
    if (G::dc.gd.adsConfig.masterSwitch == 0) return false;
    if (adPlan == ShowAdPlan::SecondPlan) {
        Prefs::Add(StoredKeys::SecondPlanNextLevelCount, 1);
        return IsInterstitialAd_SecondPlan();
    }
    return IsInterstitialAd_first();
}

// A listed level answers true before the retry counter is looked at, leaving its count for later
// calls. That counter grows in ShowUnlockPanel, not here.
bool GameManager::IsInterstitialAd_first() {
    const AdsConfig& ads = G::dc.gd.adsConfig;
    int level = Prefs::Get(StoredKeys::Level);
    if (std::find(ads.firstPlanAdLevel.begin(), ads.firstPlanAdLevel.end(), level) != ads.firstPlanAdLevel.end())
        return true;
    if (Prefs::Get(StoredKeys::FirstPlanRetryLevelCount) < ads.retryLevelCount) return false;
    Prefs::Set(StoredKeys::FirstPlanRetryLevelCount, 0);
    engine::LogInfo("播放全屏广告");
    return true;
}

// The caller has already counted this call: with secondPlanIntervalLevel at 3, the calls see 1, 2
// and 3, and the third answers true and restarts from 0.
bool GameManager::IsInterstitialAd_SecondPlan() {
    if (Prefs::Get(StoredKeys::SecondPlanNextLevelCount) < G::dc.gd.adsConfig.secondPlanIntervalLevel) return false;
    Prefs::Set(StoredKeys::SecondPlanNextLevelCount, 0);
    return true;
}

// Placement and callback stay stored after the call until the next offer replaces them; a null
// callback grants nothing but still clears the previous one.
void GameManager::ButtonOnClickByRewardedAd(const std::string& placement, std::function<void()> callback) {
    _placement = placement;
    _callback = std::move(callback);
    if (_callback) _callback();  // granted without an advertisement
}

void GameManager::ButtonOnClickByInterstitialAd(const std::string& placement, std::function<void()> callback) {
    ButtonOnClickByRewardedAd(placement, std::move(callback));
}

void GameManager::LoadSceneCallBack() {
    // The lambda reads _callback when it fires, so it runs the latest offer's. Passing `this` as
    // owner lets OnDestroy withdraw it before the captured pointer dangles.
    SDKManager::SetSuccessCallback(this, [this] {
        if (_callback) _callback();
    });
}

void GameManager::LoadFullScreenVideoAdVCallback() { LoadSceneCallBack(); }

void GameManager::AnalyticsEvent(const std::string& name, const std::string& value) {
    engine::Trace& trace = world().trace();
    if (trace.on()) trace.Record("analytics", {{"name", name}, {"value", value}});
}

namespace {

// Uses the stored level, not curLevel: after AddLevel on level 4 it gives "Level_5".
std::string LevelValue() { return "Level_" + std::to_string(Prefs::Get(StoredKeys::Level)); }

}  // namespace

void GameManager::EventGameStart() { AnalyticsEvent(GameEvent::GameStart, LevelValue()); }
void GameManager::EventGameNext() { AnalyticsEvent(GameEvent::GameNext, LevelValue()); }
void GameManager::EventGameRetry() { AnalyticsEvent(GameEvent::GameRetry, LevelValue()); }
void GameManager::EventGameRevive() { AnalyticsEvent(GameEvent::GameRevive, LevelValue()); }
void GameManager::EventGameSkip() { AnalyticsEvent(GameEvent::GameSkip, LevelValue()); }
void GameManager::EventGameReward(const std::string& str) {
    AnalyticsEvent(GameEvent::GameReward, LevelValue() + "-" + str);
}
void GameManager::EventGameInterstitial(const std::string& str) {
    AnalyticsEvent(GameEvent::GameInterstitial, LevelValue() + "-" + str);
}
