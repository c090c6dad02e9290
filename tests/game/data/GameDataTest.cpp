// The level table by position, generated levels beyond it with their revive replay, and the id look-ups.
#include <gtest/gtest.h>

#include <set>

#include "engine/trace/Trace.h"
#include "game/data/GameData.h"
#include "tests/game/GameTestKit.h"

using testkit::GameWorld;

namespace {

// Three table levels whose ids are not their positions, each with its own waves and squad.
GameData ThreeLevels() {
    GameData gd;
    // The ids 7, 8 and 9 differ from the positions 1 to 3, so a mix-up of the two shows in a test.
    // No two rows share a wave list, which is what lets Borrowed tell them apart.
    gd.levels = {{7, {1, 2, 3}, 0, "", 1, {11, 12}, 11},
                 {8, {4, 5, 6}, 0, "Fruits", 2, {13}, 13},
                 {9, {7, 8, 9}, 0, "", 3, {14, 15, 16}, 15}};
    gd.Init();
    return gd;
}

// Finds the row by its wave list, since a generated level carries its own number as id. The
// pointer leads into gd.levels, so it holds while that table is neither changed nor destroyed;
// null means that no row has these waves.
const LevelData* Borrowed(const GameData& gd, const LevelData& generated) {
    for (const LevelData& l : gd.levels)
        if (l.waves == generated.waves) return &l;
    return nullptr;
}

}  // namespace

TEST(GameData, LevelsArePlayedByPositionNotById) {
    GameWorld g;
    GameData gd = ThreeLevels();
    EXPECT_EQ(gd.GetLevelData(1).id, 7);
    EXPECT_EQ(gd.GetLevelData(3).id, 9);
    EXPECT_EQ(gd.GetLevelData(3).waves, (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(gd.GetLevelData(0).id, 7) << "a stored level below 1 plays the first level";
    EXPECT_EQ(gd.levelDict.Find(8)->special, "Fruits");
}

TEST(GameData, AGeneratedLevelBorrowsATableLevelAndStoresWhichOne) {
    GameWorld g;
    // A fixed seed makes the drawn row the same on each run. The checks below compare with
    // whichever row it was and name none.
    g.world->random().Seed(3);
    GameData gd = ThreeLevels();
    LevelData level = gd.GetLevelData(4);
    EXPECT_EQ(level.id, 4);
    const LevelData* from = Borrowed(gd, level);
    ASSERT_NE(from, nullptr) << "its waves are one table level's";
    EXPECT_EQ(level.enemys, from->enemys);
    EXPECT_EQ(level.landId, from->landId);
    EXPECT_EQ(level.point, from->point);
    // What is stored is the row's id (7, 8 or 9), not its position. The fallback -1 belongs to no
    // row, so a key that was never written cannot pass.
    EXPECT_EQ(g.prefs().GetInt("Game_Revenge", -1), from->id);
    EXPECT_EQ(g.prefs().GetString("Game_IsFruits", "?"), level.special);

    // Within one load every look-up of that number agrees (the squad, the waves and the throw line).
    size_t writes = g.world->trace().Of("store").size();
    LevelData again = gd.GetLevelData(4);
    EXPECT_EQ(again.waves, level.waves);
    EXPECT_EQ(again.special, level.special);
    // An unchanged count of store entries in the trace shows that the second look-up returned the
    // kept level without writing again.
    EXPECT_EQ(g.world->trace().Of("store").size(), writes);
}

// The pair that lets a revive replay a generated level reaches the file in one transaction.
TEST(GameData, AGeneratedLevelStoresItsPairTogether) {
    GameWorld g;
    g.world->random().Seed(5);
    GameData gd = ThreeLevels();
    std::vector<std::pair<int, std::string>> onFile;  // the pair in the file whenever a write is reported
    g.prefs().onWrite = [&](std::string_view, const nlohmann::json&) {
        // Opening a second store on the same folder reads what the file holds; asking g.prefs()
        // would also show values that had not reached it yet.
        auto file = engine::Store::Open(g.prefs().file().parent_path());
        onFile.emplace_back(file->GetInt("Game_Revenge", -1), file->GetString("Game_IsFruits", "?"));
    };
    LevelData level = gd.GetLevelData(4);
    std::pair<int, std::string> stored{g.prefs().GetInt("Game_Revenge"), level.special};
    // One report comes for each of the two keys, and both must already see the full pair. Were the
    // keys written one by one, the first report could find a fallback, such as (8, "?").
    EXPECT_EQ(onFile, (std::vector<std::pair<int, std::string>>(2, stored)));
}

TEST(GameData, EachLoadDrawsAGeneratedLevelAfreshAndRecordsIt) {
    GameWorld g;
    g.world->random().Seed(11);
    GameData gd = ThreeLevels();
    std::set<int> picked;
    int fruits = 0;
    for (int load = 0; load < 40; ++load) {
        // Init drops the level drawn in the pass before. Without it all 40 passes would see the
        // first draw again, as look-ups within one load agree.
        gd.Init();
        LevelData level = gd.GetLevelData(5);
        const LevelData* from = Borrowed(gd, level);
        ASSERT_NE(from, nullptr);
        EXPECT_EQ(g.prefs().GetInt("Game_Revenge", -1), from->id);
        EXPECT_EQ(g.prefs().GetString("Game_IsFruits", "?"), level.special);
        picked.insert(from->id);
        fruits += level.special == "Fruits";
    }
    EXPECT_EQ(picked.size(), 3u);
    EXPECT_GT(fruits, 0);
    // One in five of 40 loads is about 8, so the bounds 1 to 19 leave wide room for chance.
    EXPECT_LT(fruits, 20) << "about one generated level in five is a fruit level";
}

TEST(GameData, APendingReviveReplaysTheStoredChoice) {
    GameWorld g;
    g.prefs().SetInt("Revenge", 1);
    // 8 is the id of the second row, so the replay must bring back waves 4, 5, 6 and squad 13.
    g.prefs().SetInt("Game_Revenge", 8);
    g.prefs().SetString("Game_IsFruits", "Fruits");
    GameData gd = ThreeLevels();
    size_t writes = g.world->trace().Of("store").size();
    for (int call = 0; call < 2; ++call) {
        // Loading anew in both passes makes the second one read the stored choice too, instead of
        // a level kept from the first.
        gd.Init();
        LevelData level = gd.GetLevelData(6);
        EXPECT_EQ(level.waves, (std::vector<int>{4, 5, 6}));
        EXPECT_EQ(level.enemys, (std::vector<int>{13}));
        EXPECT_EQ(level.special, "Fruits");
    }
    EXPECT_EQ(g.world->trace().Of("store").size(), writes) << "a replay stores nothing";

    // A borrowed level that no longer exists is logged and a new one chosen, instead of failing.
    g.prefs().SetInt("Game_Revenge", 99);
    // Level 6 is still kept from the loop, so the changed key is not looked at until the next
    // load.
    gd.Init();
    LevelData level = gd.GetLevelData(6);
    EXPECT_NE(Borrowed(gd, level), nullptr);
    EXPECT_NE(g.prefs().GetInt("Game_Revenge"), 99);
}

TEST(GameData, AnEmptyLevelTableGeneratesALevelWithoutWaves) {
    GameWorld g;
    // With no rows, position 1 is already past the end of the table, and there is nothing to
    // borrow from.
    GameData gd;
    gd.Init();
    LevelData level = gd.GetLevelData(1);
    EXPECT_EQ(level.id, 1);
    EXPECT_TRUE(level.waves.empty());
}

TEST(GameData, ALaterDuplicateIdReplacesTheRecordInItsPlace) {
    GameData gd;
    gd.waves = {{1, {10}}, {2, {20}}, {1, {30}}};
    auto goods = [](int id, const char* type, int typeId, int order) {
        UnlockGoods u;
        u.id = id;
        u.type = type;
        u.typeId = typeId;
        u.unlockOrder = order;
        return u;
    };
    gd.unlockGoods = {goods(5, "shield", 1, 1), goods(6, "skin", 1, 2), goods(5, "skin", 2, 3)};
    gd.Init();
    EXPECT_EQ(gd.waveDict.size(), 2u);
    EXPECT_EQ(gd.waveDict.Find(1)->subWavesData, (std::vector<int>{30}));
    std::vector<int> order;
    for (const UnlockGoods& u : gd.unlockGoodDict) order.push_back(u.unlockOrder);
    // Id 5 comes first and keeps that place, but its last record brings unlock order 3; id 6
    // follows with 2.
    EXPECT_EQ(order, (std::vector<int>{3, 2})) << "file order of first sight, value of the last record";
    EXPECT_EQ(gd.waveDict.Get(17), nullptr);
}

TEST(GameData, ARevivedGeneratedLevelReplaysItsWavesEvenWithDuplicateLevelIds) {
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        GameWorld g;
        g.world->random().Seed(seed);
        GameData gd = ThreeLevels();
        // The ids are now 7, 7, 9, and 7 leads to the second row. If the first row were drawn and
        // stored as plain 7, the replay would give waves 4, 5, 6 instead of 1, 2, 3. Several seeds
        // are tried so that the draw varies.
        gd.levels[1].id = gd.levels[0].id;  // a duplicated id: the later record holds it
        gd.Init();
        // The waves are copied before the next load, which discards the level they came from.
        const std::vector<int> played = gd.GetLevelData(4).waves;
        g.prefs().SetInt("Revenge", 1);
        gd.Init();
        EXPECT_EQ(gd.GetLevelData(4).waves, played);
    }
}
