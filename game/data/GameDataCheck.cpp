/*
 * Walks a GameData and collects one line for each fault found. Check hands the data to a Checker,
 * whose constructor first turns the lines that reading reported into paths and table names. Run
 * then takes the tables one after another, and their findings pass through Problem, which drops
 * what lies under a path already reported. References are tested against the id look-ups, so
 * GameData::Init must have run before, or good ids count as unknown. The data itself is not
 * changed.
 */
#include "game/data/GameDataCheck.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <unordered_set>

#include "game/core/G.h"
#include "game/data/JsonReader.h"

namespace {

// Keeps references and pointers to what it is given and copies only the reported paths, so the
// data, the type set and the output list must outlive it. Check uses it as a temporary within one
// statement.
class Checker {
public:
    Checker(const GameData& gd, const std::set<int>* enemyTypes, const std::vector<std::string>& earlier,
            std::vector<std::string>& out, GameDataCheck::Work* work)
        : gd_(gd), enemyTypes_(enemyTypes), out_(out), work_(work) {
        // Cuts each line at its first ": ", so "waves[2].id: expected..." gives the path
        // "waves[2].id" and the table "waves". A line without ": " is stored whole and then
        // matches only a path spelled just like it.
        for (const auto& line : earlier) {
            std::string at = line.substr(0, line.find(": "));
            damagedTables_.insert(at.substr(0, at.find_first_of(".[")));
            // The move empties the string, so the table name has to be cut from it first.
            reportedPaths_.insert(std::move(at));
        }
    }

    // The checks do not use each other's results; their order only sets the order of the lines in
    // the answer.
    void Run() {
        Levels();
        Waves();
        Enemies();
        SubWaves();
        Volleys();
        Arrows();
        UnlockGoodsTable();
        UnlockOrders();
        IconNames(gd_.shields, "shields");
        IconNames(gd_.skins, "skins");
        ShopTab(gd_.shields, gd_.shieldDict, G::UNLOCK_TYPE_SHIELD, "shields");
        ShopTab(gd_.skins, gd_.skinDict, G::UNLOCK_TYPE_SKIN, "skins");
        Prices();
        Settings();
    }

private:
    // The one place that adds to the output. The path must be spelled as reading spells it, since
    // the comparison with earlier reports is by text.
    void Problem(const std::string& path, const std::string& what) {
        if (!Reported(path)) out_.push_back(path + ": " + what);
    }
    // A value that reading already reported (itself, or the record or table it sits in, was missing or of
    // the wrong type) is not reported again as a value that breaks play.
    bool Reported(const std::string& path) const {
        // Tries each prefix that ends before a '.' or '[' and then the whole path. For
        // "levels[3].waves[1]" these are "levels", "levels[3]", "levels[3].waves" and the full
        // text, four look-ups however many lines reading reported. Cutting only at these marks
        // keeps "levels[3]" from covering "levels[30]".
        for (size_t end = 1; end <= path.size(); ++end) {
            if (end < path.size() && path[end] != '.' && path[end] != '[') continue;
            if (work_) ++work_->lookups;
            if (reportedPaths_.count(path.substr(0, end))) return true;
        }
        return false;
    }
    // Builds "levels[3]" from "levels" and 3; the index counts from 0, as in the JSON array.
    static std::string At(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

    // A table that reading found damaged may lack records because of it: references into it are not
    // reported one by one.
    bool Damaged(const char* table) const {
        // One reported value anywhere in a table is enough: "waves[2].id" marks all of "waves" as
        // damaged.
        if (work_) ++work_->lookups;
        return damagedTables_.count(table) > 0;
    }
    // Here path is the list that holds the ids, while root is the top-level key of the table they
    // point into. For levels[3].waves the root is "waves", and it is that table's damage which
    // silences the report.
    template <class T>
    void Refs(const std::vector<int>& ids, const std::string& path, const IdTable<T>& table, const char* root) {
        for (size_t i = 0; i < ids.size(); ++i)
            if (!table.Contains(ids[i])) Missing(At(path, i), table, ids[i], root);
    }
    // Does not look the id up itself: callers come here only after Contains has failed. The line
    // is dropped when the target table is damaged, or by Problem when the reference itself was
    // already reported.
    template <class T>
    void Missing(const std::string& path, const IdTable<T>& table, int id, const char* root) {
        if (!Damaged(root)) Problem(path, std::string(table.kind()) + " " + std::to_string(id) + " does not exist");
    }
    // The limit itself is allowed: with a least of 0, 0 passes and -1 is reported.
    void AtLeast(int value, int least, const std::string& path) {
        if (value < least)
            Problem(path, "must be " + std::to_string(least) + " or more, found " + std::to_string(value));
    }
    void Positive(float value, const std::string& path, const std::string& why = "") {
        // Written as a negated comparison so that NaN is reported too; value <= 0 would let it
        // through.
        if (!(value > 0.f))
            Problem(path, "must be greater than 0" + why + ", found " + nlohmann::json(value).dump());
    }
    // A wait the game plays out: one longer than kLongestWait holds the level (or its volleys) for ever, as
    // far as a player can tell. Negative waits are waits of none.
    void Wait(float seconds, const std::string& path) {
        // Exactly 600 passes. NaN fails this comparison and so goes on to be reported.
        if (seconds <= GameDataCheck::kLongestWait) return;
        // The %g form has at most six significant digits, which fits in 32 characters even with
        // sign and exponent; 900 shows as "900" rather than "900.000000".
        char shown[32];
        std::snprintf(shown, sizeof shown, "%g", static_cast<double>(seconds));
        Problem(path, std::string("waits ") + shown + " seconds, more than ten minutes (600)");
    }
    void Waits(const std::vector<float>& seconds, const std::string& path) {
        // Each wait is judged alone and the sum is not limited: two delays of 400 seconds both
        // pass.
        for (size_t i = 0; i < seconds.size(); ++i) Wait(seconds[i], At(path, i));
    }
    // The path names the delay list, so three arrows with two delays read "2 delays for 3 arrows"
    // at that list.
    void Pair(size_t items, size_t delays, const std::string& path, const char* what, const char* of) {
        if (items != delays)
            Problem(path, std::to_string(delays) + " " + what + " for " + std::to_string(items) + " " + of);
    }

    void Levels() {
        // Without a table level GameData::FakeLevelData has nothing to borrow from and returns a
        // level without waves.
        if (gd_.levels.empty()) Problem("levels", "the table has no level");
        for (size_t i = 0; i < gd_.levels.size(); ++i) {
            const LevelData& level = gd_.levels[i];
            std::string p = At("levels", i);
            // The count and the ids are checked separately: a level with two waves, one of them
            // unknown, gives two lines, one at the list and one at the entry.
            if (level.waves.size() != GameDataCheck::kWavesPerLevel)
                Problem(p + ".waves", "a level has 3 waves, found " + std::to_string(level.waves.size()));
            Refs(level.waves, p + ".waves", gd_.waveDict, "waves");
            Refs(level.enemys, p + ".enemys", gd_.enemyDict, "enemys");
            // A point of 0 is exempt from the look-up; any other value, negative ones included,
            // has to be an enemy id.
            if (level.point != 0 && !gd_.enemyDict.Contains(level.point))
                Missing(p + ".point", gd_.enemyDict, level.point, "enemys");
            if (level.special != G::LEVEL_TYPE_NORMAL && level.special != G::LEVEL_TYPE_FRUITS &&
                level.special != G::LEVEL_TYPE_COINS)
                Problem(p + ".special", "\"" + level.special + "\" is none of \"\", \"Fruits\", \"Coins\"");
        }
    }

    void Waves() {
        for (size_t i = 0; i < gd_.waves.size(); ++i) {
            const std::string p = At("waves", i) + ".subWavesData";
            if (gd_.waves[i].subWavesData.empty()) Problem(p, "a wave needs at least one sub-wave");
            Refs(gd_.waves[i].subWavesData, p, gd_.subWaveDict, "subWaves");
        }
    }

    // A null set means that there is nothing to compare with, so the check is skipped. An empty
    // set is different: it reports every enemy.
    void Enemies() {
        if (!enemyTypes_) return;
        for (size_t i = 0; i < gd_.enemys.size(); ++i)
            if (!enemyTypes_->count(gd_.enemys[i].type))
                Problem(At("enemys", i) + ".type",
                        "enemy type " + std::to_string(gd_.enemys[i].type) + " has no template");
    }

    void Volleys() {
        // A count of 0 is accepted; only negative counts are reported.
        for (size_t i = 0; i < gd_.backgroundArrows.size(); ++i)
            AtLeast(gd_.backgroundArrows[i].count, 0, At("backgroundArrows", i) + ".count");
    }

    void SubWaves() {
        for (size_t i = 0; i < gd_.subWaves.size(); ++i) {
            const SubWaveData& s = gd_.subWaves[i];
            std::string p = At("subWaves", i);
            Refs(s.arrows, p + ".arrows", gd_.arrowDict, "arrows");
            Pair(s.arrows.size(), s.delays.size(), p + ".delays", "delays", "arrows");
            Waits(s.delays, p + ".delays");
            Waits(s.backgroundArrowsDelay, p + ".backgroundArrowsDelay");
            // A volley id below 1 plays volley 1.
            for (size_t j = 0; j < s.backgroundArrows.size(); ++j) {
                // Ids 0 and -4 are both looked up as 1. If volley 1 does not exist, the line names
                // volley 1 while its path points at the entry that holds the 0 or -4.
                int id = std::max(1, s.backgroundArrows[j]);
                if (!gd_.backgroundArrowDict.Contains(id))
                    Missing(At(p + ".backgroundArrows", j), gd_.backgroundArrowDict, id, "backgroundArrows");
            }
            // Lengths are compared as they stand in the data, so entries below 1 need a delay like
            // the others; two empty lists pair up.
            Pair(s.backgroundArrows.size(), s.backgroundArrowsDelay.size(), p + ".backgroundArrowsDelay", "delays",
                 "background volleys");
        }
    }

    // A projectile is turned at the warrior with the one-argument arctangent: from 90 degrees or more to
    // either side it would be aimed away from him. It flies at its speed towards him.
    void Arrows() {
        for (size_t i = 0; i < gd_.arrows.size(); ++i) {
            const float angle = gd_.arrows[i].angle;
            // The negated range test reports NaN as well as the limits: 89.9 passes, 90 and -90 do
            // not.
            if (!(angle > -90.f && angle < 90.f))
                Problem(At("arrows", i) + ".angle", "must be between -90 and 90 degrees (both excluded)");
            Positive(gd_.arrows[i].speed, At("arrows", i) + ".speed", " (the arrow would never arrive)");
        }
    }

    // The type decides which table typeId is looked up in. With an unknown type there is no table
    // to choose, so only the type is reported and typeId is left unchecked.
    void UnlockGoodsTable() {
        for (size_t i = 0; i < gd_.unlockGoods.size(); ++i) {
            const UnlockGoods& u = gd_.unlockGoods[i];
            std::string p = At("unlockGoods", i);
            if (u.type == G::UNLOCK_TYPE_SKIN) {
                if (!gd_.skinDict.Contains(u.typeId)) Missing(p + ".typeId", gd_.skinDict, u.typeId, "skins");
            } else if (u.type == G::UNLOCK_TYPE_SHIELD) {
                if (!gd_.shieldDict.Contains(u.typeId)) Missing(p + ".typeId", gd_.shieldDict, u.typeId, "shields");
            } else {
                Problem(p + ".type", "\"" + u.type + "\" is neither \"skin\" nor \"shield\"");
            }
        }
    }

    // Position 0 is "not in the sequence" and may repeat; any other position belongs to one item, and the
    // positions run 1 to N without gaps. An item in the sequence takes at least one panel to earn (the unlock
    // panel divides by its levelNum).
    void UnlockOrders() {
        // Maps each position to the first entry that claims it. The map is ordered, so its last
        // key is the highest position in use, which the search for gaps relies on.
        std::map<int, size_t> first;
        for (size_t i = 0; i < gd_.unlockGoods.size(); ++i) {
            const UnlockGoods& u = gd_.unlockGoods[i];
            std::string p = At("unlockGoods", i);
            AtLeast(u.unlockOrder, 0, p + ".unlockOrder");
            // An entry at position 3 needs a levelNum of 1 or more; one at position 0 may have 0.
            AtLeast(u.levelNum, u.unlockOrder > 0 ? 1 : 0, p + ".levelNum");
            // Negative positions were reported above; they must stay out of the map, as position 0
            // must.
            if (u.unlockOrder <= 0) continue;
            // emplace leaves an existing entry alone, so if entries 2, 5 and 9 share a position, 5
            // and 9 are both reported against 2.
            auto [it, added] = first.emplace(u.unlockOrder, i);
            if (!added)
                Problem(p + ".unlockOrder", std::to_string(u.unlockOrder) + " is also the unlock order of " +
                                                At("unlockGoods", it->second));
        }
        // In a damaged table a position may have been lost in reading, which would look like a
        // gap. The test for an empty map guards the rbegin() below, which needs an element.
        if (Damaged("unlockGoods") || first.empty()) return;
        std::string missing;
        int count = 0;
        // The highest position is in use by definition, so the search stops before it. Positions
        // 1, 2 and 5 give "orders 3, 4 are missing" in a single line.
        for (int order = 1; order < first.rbegin()->first; ++order)
            if (!first.count(order)) {
                missing += (missing.empty() ? "" : ", ") + std::to_string(order);
                ++count;
            }
        if (count > 0)
            Problem("unlockGoods", "the unlock orders run from 1 without gaps; " +
                                       std::string(count == 1 ? "order " : "orders ") + missing +
                                       (count == 1 ? " is missing" : " are missing"));
    }

    // The icon name also names the item's owned flag: two items sharing one would be owned together.
    template <class Item>
    void IconNames(const std::vector<Item>& items, const char* table) {
        // As with unlock positions, each later item with the same name is reported against the
        // first one that has it.
        std::map<std::string, size_t> first;
        for (size_t i = 0; i < items.size(); ++i) {
            auto [it, added] = first.emplace(items[i].iconName, i);
            if (!added)
                Problem(At(table, i) + ".iconName",
                        "\"" + items[i].iconName + "\" is also the icon name of " + At(table, it->second));
        }
    }

    // The shop: tile i of a tab stands for the item with id i + 1 and shows its icon, drawn from that item's
    // model; item 1 is worn from the start, so the unlock sequence must never offer it as a prize.
    template <class Item>
    void ShopTab(const std::vector<Item>& items, const IdTable<Item>& dict, const char* type, const char* table) {
        // Everything below relies on the number of items and their ids, which a damaged table does
        // not give reliably.
        if (Damaged(table)) return;
        const std::string kind = dict.kind();
        const int count = static_cast<int>(items.size());
        bool inRange = true;
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].id >= 1 && items[i].id <= count) continue;
            inRange = false;
            Problem(At(table, i) + ".id",
                    "the ids run from 1 to " + std::to_string(count) + ", found " + std::to_string(items[i].id));
        }
        // Runs only when all ids lie in range; an unknown id then means a duplicate: ids 1, 2, 2
        // leave 3 without an item. With ids 1, 2, 7 the 7 was reported above, and naming 3 as well
        // would report one mistake twice.
        for (int id = 1; inRange && id <= count; ++id)
            if (!dict.Contains(id))
                Problem(table, kind + " " + std::to_string(id) + " is missing: the ids run from 1 to " +
                                   std::to_string(count));
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].name.empty()) Problem(At(table, i) + ".name", "names no model to draw the item's icon from");
        // Counts the unlock entries of this tab's type, each of which gives one tile.
        int tiles = 0;
        for (size_t i = 0; i < gd_.unlockGoods.size(); ++i) {
            const UnlockGoods& u = gd_.unlockGoods[i];
            if (u.type != type) continue;
            ++tiles;
            if (u.typeId == 1 && u.unlockOrder != 0)
                Problem(At("unlockGoods", i) + ".unlockOrder", kind +
                                                                   " 1 is worn from the start: its unlock order must "
                                                                   "be 0, found " +
                                                                   std::to_string(u.unlockOrder));
        }
        // Tiles go by position, so five tiles over four items leave the fifth without an item, and
        // id 5 is the one named. Fewer tiles than items are accepted.
        if (tiles > count && !Damaged("unlockGoods"))
            Problem("unlockGoods", std::to_string(tiles) + " " + type + " tiles in the shop, but " + kind + " " +
                                       std::to_string(count + 1) + " does not exist to show its icon");
    }

    void Prices() {
        for (size_t i = 0; i < gd_.unlockPrices.size(); ++i)
            AtLeast(gd_.unlockPrices[i].price, 0, At("unlockPrices", i) + ".price");
        // Comes after the price test, so the prices of a damaged table are still checked while
        // steps it may have lost are not reported.
        if (Damaged("unlockPrices")) return;
        std::vector<int> missing;
        // Only ids 1 to 30 are required; further steps are neither needed nor reported. The ids
        // found lacking are gathered into one line, such as "price steps 4, 17 do not exist".
        for (int id = 1; id <= GameDataCheck::kPriceSteps; ++id)
            if (!gd_.unlockPriceDict.Contains(id)) missing.push_back(id);
        if (missing.empty()) return;
        std::string list;
        for (int id : missing) list += (list.empty() ? "" : ", ") + std::to_string(id);
        Problem("unlockPrices", (missing.size() == 1 ? "price step " : "price steps ") + list +
                                    (missing.size() == 1 ? " does not exist" : " do not exist"));
    }

    void Settings() {
        if (!(gd_.userControl.swipeControlBase > 0.f))
            Problem("userControl.swipeControlBase", "must be greater than 0");
        if (gd_.luckyDraw.showInterval < 0) Problem("luckyDraw.showInterval", "must be 0 or more");
        Positive(gd_.userControl.waveInterval, "userControl.waveInterval");
        Positive(gd_.userControl.subWaveInterval, "userControl.subWaveInterval");
        Positive(gd_.userControl.backgroundInterval, "userControl.backgroundInterval");
        // Wait accepts 0 and negative values, so it takes both calls to hold these three intervals
        // above 0 and at most 600 seconds.
        Wait(gd_.userControl.waveInterval, "userControl.waveInterval");
        Wait(gd_.userControl.subWaveInterval, "userControl.subWaveInterval");
        Wait(gd_.userControl.backgroundInterval, "userControl.backgroundInterval");
        const AdsConfig& ads = gd_.adsConfig;
        // Unlike the settings below, 0 is refused here as well.
        if (ads.noOperateOnline <= 0)
            Problem("adsConfig.noOperateOnline",
                    "must be greater than 0, found " + std::to_string(ads.noOperateOnline));
        AtLeast(ads.switchAdsPlanDays, 0, "adsConfig.switchAdsPlanDays");
        AtLeast(ads.switchAdsPlanLevel, 0, "adsConfig.switchAdsPlanLevel");
        AtLeast(ads.secondPlanIntervalLevel, 0, "adsConfig.secondPlanIntervalLevel");
        AtLeast(ads.retryLevelCount, 0, "adsConfig.retryLevelCount");
    }

    // Only read here; the look-ups inside must match the tables, which holds as long as the tables
    // are not changed after Init.
    const GameData& gd_;
    const std::set<int>* enemyTypes_;
    // The paths reading reported, and the tables (their first parts) they sit in.
    std::unordered_set<std::string> reportedPaths_, damagedTables_;
    // Belongs to Check, which returns it once Run is done.
    std::vector<std::string>& out_;
    // May be null, in which case nothing is counted.
    GameDataCheck::Work* work_;
};

}  // namespace

// The result holds only new findings: lines in readProblems are used to silence repeats and are
// not copied over, so a caller that wants the full list must join the two.
std::vector<std::string> GameDataCheck::Check(const GameData& gd, const std::set<int>* enemyTypes,
                                              const std::vector<std::string>& readProblems, Work* work) {
    std::vector<std::string> problems;
    Checker(gd, enemyTypes, readProblems, problems, work).Run();
    return problems;
}
