#pragma once
// The shared constants of the game (stored-key names, animation parameters, tags, level-type words and
// tuning numbers), the one data centre of the process and a few small helpers.
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"
#include "engine/time/Random.h"
#include "game/data/DataCenter.h"

namespace engine {
class Node;
}  // namespace engine

class G {
public:
    G() = delete;

    // [SECTION] static state
    static DataCenter dc;   ///< the data centre: `G::dc.gd` is the loaded game data
    static bool isPlaying;  ///< while true the controller's idle timer does not run

    // [SECTION] stored-key names (types and defaults: StoredKeys)
    static constexpr const char* AUDIO = "Audio";
    static constexpr const char* HAPTICS = "Haptic";
    static constexpr const char* MONEY = "Money";  ///< also the wallet's item key of the money balance
    static constexpr const char* LEVEL = "Level";
    static constexpr const char* WAVE = "Wave";
    static constexpr const char* LANG = "Language";
    static constexpr const char* OUTFIT_INDEX = "outfit_index";
    static constexpr const char* SHIELD_INDEX = "shield_index";
    static constexpr const char* SHOP_TIMES = "shop_times";
    static constexpr const char* COINS = "coins";
    static constexpr const char* CUR_UNLOCK_ID = "CurUnlockId";
    static constexpr const char* UNLOCK_GOOD_PROGRESS = "UnlockGoodProgress";
    static constexpr const char* UNLOCK_LEVEL = "UnlockLevel";
    static constexpr const char* FIRST_DEATH = "first_death";
    static constexpr const char* LAST_WAVE = "LastWave";
    static constexpr const char* REVENGE = "Revenge";
    static constexpr const char* GAME_REVENGE = "Game_Revenge";
    static constexpr const char* GAME_ISFRUITS = "Game_IsFruits";
    static constexpr const char* CAN_WATCH_AD_TO_UNLOCK = "CanWatchAdToUnlock";  ///< a prefix
    static constexpr const char* DATA_CENTER = "data_center";
    static constexpr const char* FIRST_LOGIN_TIME = "first_login_time";
    static constexpr const char* LOGIN_TIME = "login_time";
    static constexpr const char* FIRST_PLAN_RETRY_LEVEL_COUNT = "FirstPlanRetryLevelCount";
    static constexpr const char* SECOND_PLAN_NEXT_LEVEL_COUNT = "SecondPlanNextLevelCount";

    // [SECTION] other texts
    static constexpr const char* PLAY_SCENE = "PlayScene";
    static constexpr const char* UNLOCK_TYPE_SKIN = "skin";
    static constexpr const char* UNLOCK_TYPE_SHIELD = "shield";
    static constexpr const char* LEVEL_TYPE_NORMAL = "";
    static constexpr const char* LEVEL_TYPE_FRUITS = "Fruits";
    static constexpr const char* LEVEL_TYPE_COINS = "Coins";
    static constexpr const char* TAG_SHIELD = "Shield";
    static constexpr const char* TAG_GROUND = "Ground";
    static constexpr const char* LAYER_NAME_ARROW = "Arrow";
    static constexpr const char* LEFT = "left";
    static constexpr const char* RIGHT = "right";
    static constexpr const char* CENTER = "center";

    // [SECTION] animation parameters and states
    static constexpr const char* ANIMATION_HURTED = "Hurted";
    static constexpr const char* ANIMATION_CLICK = "Click";
    static constexpr const char* ANIMATION_IDLE = "Idle";
    static constexpr const char* ANIMATION_DIRECTION = "Direction";
    static constexpr const char* ANIMATION_RIGHT_DIE = "RightDie";
    static constexpr const char* ANIMATION_LEFT_DIE = "LeftDie";
    static constexpr const char* ANIMATION_BEHIND_DIE = "BehindDie";
    static constexpr const char* ANIMATION_FLY = "Fly";
    static constexpr const char* ANIMATION_RUN = "Run";
    static constexpr const char* ANIMATION_RUN_FINISH = "RunFinish";
    static constexpr const char* ANIMATION_THROW_SHILED = "ThrowShield";
    static constexpr const char* ANIMATION_ENEMY_DEAD = "EnemyDead";
    static constexpr const char* ANIMATION_YUBEI = "yubei";
    static constexpr const char* ANIMATION_DIUDUN = "diudun";
    static constexpr const char* ANIMATION_DAIJI = "daiji";
    static constexpr const char* ANIMATION_DIUDUNDAIJI = "diuDunDaiJi";
    static constexpr const char* ANIMATION_DIE = "die";
    static constexpr const char* ANIMATION_IDIE = "idle";
    static constexpr const char* ANIMATION_ATTACK = "attack";
    static constexpr const char* ANIMATION_DIRENRUN = "diRenRun";
    static constexpr const char* ANIMATION_CHAOFENG = "chaoFeng";

    // [SECTION] numbers
    static constexpr int OUTFIT_INDEX_DEFAULT = 0;
    static constexpr int SHIELD_INDEX_DEFAULT = 0;
    static constexpr float FREEZE_SPEED = 0.0f;  ///< time scale while the revive offer is open
    static constexpr float UNFREEZE_SPEED = 1.0f;
    static constexpr float WARNING_DURATION = 3.0f;  // tools/levels reads it from here
    static constexpr int DIRECTION_UP = 0;  ///< values of the animation parameter "Direction"
    static constexpr int DIRECTION_LEFT = 1;
    static constexpr int DIRECTION_RIGHT = 2;
    static constexpr int DIRECTION_DO_NOTHING = 3;
    static constexpr int MASTER_SWITCH_ON = 1;
    static constexpr float CAMERA_SCALE_DISTANCE = 0.98f;         ///< the opening camera slide's distance
    static constexpr float CAMERA_SCALE_DURATION = 0.5f;          ///< and its duration, seconds
    static constexpr float CHARACTER_FOLLOW_DURATION = 3.0f;      ///< the run to the next platform, seconds
    static constexpr float CHARACTER_GO_AHEAD_DISTANCE = 6.962f;  ///< its length (not 7)
    static constexpr float CHARACTER_INIT_NORMALIZD_TIME = 0.5f;  ///< the shield-turn animation's rest position
    static constexpr float CHARACTER_FIXTIME_DURATION = 2.0f;
    static constexpr float FLY_COINS_DURATION = 0.5f;

    enum class FruitType : int32_t { Defualt = 0, Green = 1, Red = 2, Purple = 3 };

    // [SECTION] helpers
    /// A coin count in short form: 999 -> "999", 1500 -> "1.5K", 2500000 -> "2.5M" (one decimal above 1000).
    static std::string FormatNum(int32_t num);
    /// Whole minutes and seconds, two digits each at least: 125 -> "02:05", 3600 -> "60:00".
    static std::string FormatTime(int seconds);
    /// True with the given probability: a draw in [0, 1] greater than 1 - probability.
    static bool Guess(float probability);
    /// An element at a uniformly drawn index. An empty array is logged and gives a default element.
    template <class T>
    static T RandomElement(const std::vector<T>& array);
    /// The same draw, in place: the element itself, or nullptr (logged) when the array is empty.
    template <class T>
    static const T* RandomPick(const std::vector<T>& array);
    /// Destroys every child of `container` (the container stays).
    static void CleanContentContainer(engine::Node* container);
    /// Logs "name: [ a b c ]" (the name and ": " only when the name is not empty).
    template <class Seq>
    static void DebugArray(const Seq& sequence, std::string_view name = "");
    /// The random source of the running world (seeded by --seed). A draw with no current world would not
    /// repeat with the run's seed: it is a mistake, logged once and served from a generator of a fixed seed
    /// (FALLBACK_SEED) so that the program goes on the same way every time; tests make it fail instead.
    static engine::Random& Rng();
    /// Replaces what a draw with no current world does before it is served (tests fail the test in it);
    /// nullptr restores the log line.
    static void OnDrawWithoutWorld(std::function<void()> hook);
    static constexpr uint32_t FALLBACK_SEED = 20240101u;
    /// A uniform index in [0, count).
    static int RandomIndex(int count);
};

template <class T>
T G::RandomElement(const std::vector<T>& array) {
    const T* picked = RandomPick(array);
    return picked ? *picked : T{};
}

template <class T>
const T* G::RandomPick(const std::vector<T>& array) {
    if (array.empty()) {
        engine::LogError("RandomElement: the array is empty");
        return nullptr;
    }
    return &array[static_cast<size_t>(RandomIndex(static_cast<int>(array.size())))];
}

template <class Seq>
void G::DebugArray(const Seq& sequence, std::string_view name) {
    std::ostringstream line;
    if (!name.empty()) line << name << ": ";
    line << "[ ";
    for (const auto& element : sequence) line << element << ' ';
    line << ']';
    engine::LogInfo(line.str());
}
