#pragma once
// Checks a read and Init-ed GameData for what would break play: ids that their table lacks, enemy types
// without a template, levels without exactly three waves, lists that must pair up, missing price steps,
// negative prices and counts, pauses that are not positive, waits longer than ten minutes, arrows that do not
// fly towards the warrior, icon names and unlock positions that two items share, shop items whose ids do not
// run 1..count or that name no model for their icon, a shop tile without its item, the default shield or
// outfit (id 1) in the unlock sequence, impossible settings. Duplicate ids are not problems in themselves:
// the last record wins.
#include <set>
#include <string>
#include <vector>

#include "game/data/GameData.h"

class GameDataCheck {
public:
    GameDataCheck() = delete;
    /// Every problem, one line each, naming its JSON path ("levels[3].waves[1]: wave 17 does not exist").
    /// `enemyTypes` are the enemy types that have a template (GameContent::EnemyTypes); null when no content
    /// is installed to check them against. `readProblems` are those reading reported; what they cover is not
    /// reported again.
    /// The work a check did, for tests that hold it to the number of problems: the look-ups of what
    /// reading already reported.
    struct Work {
        size_t lookups = 0;
    };
    static std::vector<std::string> Check(const GameData& gd, const std::set<int>* enemyTypes,
                                          const std::vector<std::string>& readProblems = {}, Work* work = nullptr);
    /// The price steps the shop reads: ids 1 to this.
    static constexpr int kPriceSteps = 30;
    /// Waves in a level.
    static constexpr int kWavesPerLevel = 3;
    /// The longest wait the data may ask for, in seconds: ten minutes.
    static constexpr float kLongestWait = 600.f;
};
