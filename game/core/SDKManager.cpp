/*
 * Keeps one success callback together with its owner, and answers the advertisement calls with a
 * flag, a log line or a fixed false.
 */
#include "game/core/SDKManager.h"

#include <map>

#include "engine/log/Log.h"
#include "game/core/G.h"

bool SDKManager::initialized = false;
std::function<void()> SDKManager::successCallback;
const void* SDKManager::successCallbackOwner = nullptr;

void SDKManager::SetSuccessCallback(const void* owner, std::function<void()> callback) {
    successCallback = std::move(callback);
    // Tests the member, since the parameter has been moved from. An empty callback records no
    // owner.
    successCallbackOwner = successCallback ? owner : nullptr;
}

void SDKManager::ClearSuccessCallback(const void* owner) {
    // If A sets a callback and B then replaces it, A's later clear stops here and B's stays.
    if (owner != successCallbackOwner) return;
    successCallback = nullptr;
    successCallbackOwner = nullptr;
}

void SDKManager::AdNetworkInit() {
    if (!initialized) initialized = true;
}

void SDKManager::LoadAds() { G::isPlaying = false; }

void SDKManager::LoadInterstitialAd() { engine::LogInfo("Debug：进入预加快速插屏广告"); }

void SDKManager::ShowBannerAds() { IsMasterSwitchOn(); }

bool SDKManager::IsMasterSwitchOn() { return G::dc.gd.adsConfig.masterSwitch == G::MASTER_SWITCH_ON; }

bool SDKManager::PlayRewardedAd(const std::string&) {
    engine::LogInfo("进入播放激励广告方法");
    return false;
}

void SDKManager::LogAchievedStageEvent(const std::string& story) {
    std::map<std::string, std::string> attributes{{"level", story}};
    (void)attributes;  // no attribution service is attached
}
