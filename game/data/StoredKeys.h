#pragma once
// Every entry of the persistent store that the game uses, with its type and default: the one table that
// every reader and writer goes through (Prefs::Get / Prefs::Set). Writers and readers of each key:
//
//   Level                 int  1   AddLevel writes the finished level + 1; the controller, rate prompt,
//                                  result screen and throw line read it
//   Wave                  int  1   nobody writes it; the start value of the controller's sub-wave count
//   Audio, Haptic         int  1   the settings panel flips them; sound and vibration obey them
//   Language              text "en" (the first-start check passes "" to notice a fresh install)
//   Coins                 int  0   the data centre's coin balance
//   Wallet                text ""  the data centre's item wallet, {"keys":[...],"values":[...]}
//   WalletUnreadable      text ""  a stored wallet that could not be read, kept for the player
//   ShieldIndex, OutfitIndex  int 0   the worn shield and outfit (tile index; record id = index + 1)
//   ShieldOwned, OutfitOwned  int 0   + iconName: 1 when owned
//   CanWatchAdToUnlockShield, CanWatchAdToUnlockOutfit  int 0  + tile index: the shop's ad mark
//   ShopTimes             int  1   random unlocks bought + 1
//   CurUnlockId           int  1   the unlock-sequence position to hand out next
//   UnlockGoodProgress    float 0  fill of the unlock bar
//   UnlockLevel           int  0   levels counted towards the current unlock
//   FirstDeath            int  1   1 while the level's revive offer is still available
//   Revenge               int  0   a revive is pending
//   LastWave              int  0   the wave index a revive resumes at
//   GameRevenge           int -1   id of the table level a generated level borrowed
//   GameIsFruits          text ""  the generated level's type
//   FirstLoginTime, LoginTime  text  (presence tested) times in the StoredTime format
//   FirstPlanRetryLevelCount, SecondPlanNextLevelCount  int 0  the interstitial plan's counters
//   SmallTurntable, BigTurntable  int 1  draws on each lucky-draw wheel + 1
//   LuckyDrawVisit        text ""  the lucky-draw visit under way (LuckyDrawVisit.h), reopened at a start
#include "game/core/G.h"
#include "game/data/StoredKey.h"

class StoredKeys {
public:
    StoredKeys() = delete;

    static constexpr IntKey Level{G::LEVEL, 1};
    static constexpr IntKey Wave{G::WAVE, 1};
    static constexpr IntKey Audio{G::AUDIO, 1};
    static constexpr IntKey Haptic{G::HAPTICS, 1};
    static constexpr TextKey Language{G::LANG, "en"};
    static constexpr IntKey Coins{G::COINS, 0};
    static constexpr TextKey Wallet{G::DATA_CENTER, ""};
    static constexpr TextKey WalletUnreadable{"data_center.unreadable", ""};
    static constexpr IntKey ShieldIndex{G::SHIELD_INDEX, G::SHIELD_INDEX_DEFAULT};
    static constexpr IntKey OutfitIndex{G::OUTFIT_INDEX, G::OUTFIT_INDEX_DEFAULT};
    static constexpr IntKeyFamily ShieldOwned{"shield_index_", 0};
    static constexpr IntKeyFamily OutfitOwned{"outfit_index_", 0};
    static constexpr IntKeyFamily CanWatchAdToUnlockShield{"CanWatchAdToUnlockshield_index", 0};
    static constexpr IntKeyFamily CanWatchAdToUnlockOutfit{"CanWatchAdToUnlockoutfit_index", 0};
    static constexpr IntKey ShopTimes{G::SHOP_TIMES, 1};
    static constexpr IntKey CurUnlockId{G::CUR_UNLOCK_ID, 1};
    static constexpr FloatKey UnlockGoodProgress{G::UNLOCK_GOOD_PROGRESS, 0.f};
    static constexpr IntKey UnlockLevel{G::UNLOCK_LEVEL, 0};
    static constexpr IntKey FirstDeath{G::FIRST_DEATH, 1};
    static constexpr IntKey Revenge{G::REVENGE, 0};
    static constexpr IntKey LastWave{G::LAST_WAVE, 0};
    static constexpr IntKey GameRevenge{G::GAME_REVENGE, -1};
    static constexpr TextKey GameIsFruits{G::GAME_ISFRUITS, ""};
    static constexpr TextKey FirstLoginTime{G::FIRST_LOGIN_TIME, ""};
    static constexpr TextKey LoginTime{G::LOGIN_TIME, ""};
    static constexpr IntKey FirstPlanRetryLevelCount{G::FIRST_PLAN_RETRY_LEVEL_COUNT, 0};
    static constexpr IntKey SecondPlanNextLevelCount{G::SECOND_PLAN_NEXT_LEVEL_COUNT, 0};
    static constexpr IntKey SmallTurntable{"SmallTurntable", 1};
    static constexpr IntKey BigTurntable{"BigTurntable", 1};
    static constexpr TextKey LuckyDrawVisit{"LuckyDrawVisit", ""};
};
