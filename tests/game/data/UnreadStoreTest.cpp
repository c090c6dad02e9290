// A store that could not be read at start (another program held it past the wait): the game plays a fresh
// session without saving, and takes the stored progress over at the next level start once it can read it.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "game/Boot.h"
#include "game/core/GameManager.h"
#include "game/data/Prefs.h"
#include "game/data/StoredKeys.h"
#include "tests/game/GameTestKit.h"
#include "tests/support/HeldStore.h"

using testkit::GameWorld;
using testsupport::HeldStore;

namespace {

namespace fs = std::filesystem;

class UnreadStore : public ::testing::Test {
protected:
    // The player's progress on disk, then the store opened while another program holds the file.
    void SetUp() override {
        g.prefs().SetInt("Level", 7);
        g.prefs().SetInt("coins", 1859);
        g.world->SetStore(nullptr);
        g.store.reset();
        other = std::make_unique<HeldStore>(Data() / "store.db");
        engine::StoreOptions noWait;
        noWait.openTimeout = noWait.busyTimeout = std::chrono::milliseconds(0);
        g.store = engine::Store::Open(Data(), noWait);
        g.world->SetStore(g.store.get());
        engine::Log::Clear();
    }
    fs::path Data() const { return g.folder.path() / "data"; }
    // What the file holds, read as the next start would.
    std::pair<int, int> Stored() const {
        auto store = engine::Store::Open(Data());
        return {store->GetInt("Level"), store->GetInt("coins")};
    }

    GameWorld g;
    std::unique_ptr<HeldStore> other;
};

TEST_F(UnreadStore, TheStoredProgressWinsFromTheNextLevelStartWithTheCoinsEarnedMeanwhile) {
    g.Boot();
    g.Frames(1);
    EXPECT_EQ(g.gm()->curLevel, 1) << "nothing could be read";
    g.gm()->AddMoney(40);
    other->Release();
    G::dc.Save();
    g.Frames(5);
    EXPECT_EQ(g.gm()->curLevel, 1) << "the running level plays on as it is";
    EXPECT_EQ(G::dc.GetCoins(), 40);
    EXPECT_EQ(Stored(), std::make_pair(7, 1859)) << "nothing of the unread run is written";

    g.gm()->NextLevel(true);  // a skip: the next level starts with a fresh load of the play scene
    g.Frames(2);
    EXPECT_EQ(g.gm()->curLevel, 7);
    EXPECT_EQ(G::dc.GetCoins(), 1899);
    EXPECT_EQ(Stored(), std::make_pair(7, 1899));
    int said = 0;
    for (const engine::LogLine& line : engine::Log::Recent()) said += line.text.find("40 coins") != std::string::npos;
    EXPECT_EQ(said, 1) << "one line tells of the coins added";
}

// A run that ends before the next level keeps the coins it earned, once the store can be read by then; a store
// still held at the end is left as it was.
TEST_F(UnreadStore, TheEndOfTheRunTakesTheStoredProgressOverWhenItCan) {
    g.Boot();
    g.Frames(1);
    g.gm()->AddMoney(40);
    other->Release();
    g.world->Shutdown();
    game::Leave(*g.world);
    EXPECT_EQ(Stored(), std::make_pair(7, 1899));
}

TEST_F(UnreadStore, AStoreHeldToTheEndIsLeftAsItWas) {
    g.Boot();
    g.Frames(1);
    g.gm()->AddMoney(40);
    g.world->Shutdown();
    game::Leave(*g.world);
    other->Release();
    EXPECT_EQ(Stored(), std::make_pair(7, 1859));
}

}  // namespace
