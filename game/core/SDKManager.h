#pragma once
// The bridge to the advertising, attribution and analytics services. No such service is attached: every
// call is inert and answers that nothing was shown, and rewards are granted by the screens themselves.
#include <functional>
#include <string>

class SDKManager {
public:
    SDKManager() = delete;

    static bool initialized;                       ///< set by AdNetworkInit; nothing reads it
    static std::function<void()> successCallback;  ///< what a watched advertisement would call; never called
    static const void* successCallbackOwner;       ///< who set successCallback (its code is what it calls)

    /// Sets successCallback on behalf of `owner`.
    static void SetSuccessCallback(const void* owner, std::function<void()> callback);
    /// Clears successCallback, but only when `owner` set it: an object that goes away takes its own callback
    /// with it, never the one a live object set since.
    static void ClearSuccessCallback(const void* owner);

    static constexpr const char* EVENT_RESULT = "Result";
    static constexpr const char* EVENT_REVENGE = "Revenge";
    static constexpr const char* EVENT_SHOPSKIN = "Skin";
    static constexpr const char* EVENT_SHOPSHIELD = "ShopShield";
    static constexpr const char* EVENT_Money = "Money";
    static constexpr const char* PLACEMENT_LUCK_BIG = "plmt_Luck_Big";
    static constexpr const char* PLACEMENT_LUCK_SMALL = "plmt_Luck_Small";

    static void AdNetworkInit();
    static void AdMediationInit() {}
    static void AnalyticsInit() {}
    /// Clears G::isPlaying.
    static void LoadAds();
    static void LoadRewardAd(const std::string& /*rewardAdId*/) {}
    static void LoadInterstitialAd();
    static void ShowBannerAds();
    /// True exactly when the game data's adsConfig.masterSwitch is 1.
    static bool IsMasterSwitchOn();
    /// Shows nothing: false.
    static bool PlayRewardedAd(const std::string& placement);
    static bool PlayInterstitialAd(const std::string& /*placement*/) { return false; }
    /// Builds the attribution event for a level and sends nothing.
    static void LogAchievedStageEvent(const std::string& story);
};
