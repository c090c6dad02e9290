#pragma once
// The advertisement plan.
#include <vector>

struct AdsConfig {
    int masterSwitch = 0;               ///< 0: no interstitials and no idle timeout; 1: on
    int switchAdsPlanDays = 0;          ///< days since the first start after which the second plan applies
    int switchAdsPlanLevel = 0;         ///< level from which the second plan applies
    std::vector<int> firstPlanAdLevel;  ///< levels at which the first plan always shows one
    int secondPlanIntervalLevel = 0;    ///< reloads between two interstitials in the second plan
    int retryLevelCount = 0;            ///< retries and unlock panels after which the first plan shows one
    int clickbuttonCount = 0;           ///< carried; nothing depends on it
    int noOperateOnline = 0;            ///< seconds without a touch before the idle timer runs out
    int upgradAdsOnline = 0;            ///< carried; nothing depends on it
};
