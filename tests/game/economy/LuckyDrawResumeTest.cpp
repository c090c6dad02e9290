// A lucky draw cut short by the program's end (a kill, a crash, a closed window): the next start reopens it
// before the level, on the wheel it was on with the spins left; a prize drawn and stored is never drawn
// again, and one not yet credited is credited once.
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/trace/Trace.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/economy/LuckPanel.h"
#include "game/ui/PlayUI.h"
#include "tests/game/GameTestKit.h"

using testkit::GameWorld;
using testsupport::TempFolder;

namespace {

namespace fs = std::filesystem;

constexpr float kDt = 0.02f;

template <class T>
bool Shown(const engine::Ref<T>& c) {
    return c && c->node().activeInHierarchy();
}
bool Shown(const engine::Ref<engine::Node>& n) { return n && n->activeInHierarchy(); }

class DrawCutShort : public ::testing::Test {
protected:
    // Level 3 won: the draw it earns opens on its first wheel.
    void EarnTheDraw() {
        g->prefs().SetInt("Level", 3);
        g->Boot();
        g->Frames(1);
        g->gm()->NextLevel(false);
        panel = g->gm()->luckPanel.get();
        ASSERT_TRUE(panel && Shown(g->gm()->luckDrawUI));
    }
    bool RunUntil(const std::function<bool()>& done, double seconds = 12.0) {
        for (int i = 0; i < static_cast<int>(seconds / kDt) && !done(); ++i) g->Frames(1, kDt);
        return done();
    }
    // Waits for the wheel's spin button, puts the prize on slot k and presses the button.
    void Spin(int k) {
        ASSERT_TRUE(RunUntil([&] { return Shown(panel->go) || Shown(panel->lookAdButton); }));
        panel->prizeIndex = k;
        (Shown(panel->go) ? panel->go : panel->lookAdButton)->Press();
        g->Frames(1, kDt);
    }
    void WaitForThePrize() {
        ASSERT_TRUE(RunUntil([&] { return Shown(panel->resetButton); }));
    }
    // The program dies here: the store's files stay as they are on disk this moment, and the game starts
    // again on them.
    void KillAndRestart() {
        for (const char* name : {"store.db", "store.db-wal", "store.db-shm"})
            if (fs::exists(Data(*g) / name))
                fs::copy_file(Data(*g) / name, killed.path() / name, fs::copy_options::overwrite_existing);
        panel = nullptr;
        g.reset();
        g = std::make_unique<GameWorld>();
        g->world->SetStore(nullptr);
        g->store.reset();
        fs::remove_all(Data(*g));
        fs::copy(killed.path(), Data(*g));
        g->store = engine::Store::Open(Data(*g));
        g->world->SetStore(g->store.get());
        g->Boot();
        g->Frames(1);
        panel = g->gm()->luckPanel.get();
    }
    static fs::path Data(const GameWorld& w) { return w.folder.path() / "data"; }
    std::vector<nlohmann::json> Wheels() const {
        std::vector<nlohmann::json> out;
        for (const auto& e : g->world->trace().Of("wheel"))
            if (e.fields["action"] == "init") out.push_back(e.fields);
        return out;
    }
    // The draw is open again before the level: its overlay in place of the start screen.
    void ExpectTheDrawBeforeTheLevel(int luckyNum) {
        EXPECT_EQ(g->gm()->curLevel, 4);
        EXPECT_TRUE(Shown(g->gm()->luckDrawUI));
        EXPECT_FALSE(g->gm()->playUI->node().activeSelf());
        EXPECT_EQ(panel->luckyNum, luckyNum);
        ASSERT_TRUE(RunUntil([&] { return Shown(panel->lookAdButton); }, 1.0)) << "its spin is offered";
    }

    TempFolder killed;
    std::unique_ptr<GameWorld> g = std::make_unique<GameWorld>();
    LuckPanel* panel = nullptr;
};

// The fault as found: killed right after the first spin was stored, the restart began level 4 and never
// offered the two spins left.
TEST_F(DrawCutShort, APrizeDrawnAndStoredIsCreditedOnceAndTheNextWheelOpens) {
    for (int slot : {1, 0}) {  // a coin prize, an outfit
        SCOPED_TRACE(slot == 1 ? "coins" : "goods");
        g = std::make_unique<GameWorld>();
        EarnTheDraw();
        Spin(slot);
        const std::string prize = panel->typeValueList[slot];
        KillAndRestart();
        ExpectTheDrawBeforeTheLevel(2);
        EXPECT_EQ(g->prefs().GetInt("SmallTurntable"), 2) << "the first spin is not drawn again";
        if (slot == 1) {
            EXPECT_EQ(G::dc.GetCoins(), std::stoi(prize.substr(6)));
        } else {
            EXPECT_EQ(g->prefs().GetInt("outfit_index_" + prize.substr(5)), 1);
        }
        ASSERT_FALSE(Wheels().empty());
        EXPECT_EQ(Wheels().front()["spin"], 2);
        EXPECT_EQ(Wheels().front()["slots"][0].get<std::string>().rfind("shield:", 0), 0u) << "the shields' wheel";
    }
}

// Coins on their way to the balance when the program died are credited once, whether they had landed or not.
TEST_F(DrawCutShort, ACoinPrizeCutShortInFlightIsCreditedOnce) {
    for (double after : {0.2, 1.0}) {  // in flight; landed, the next wheel not yet set up
        SCOPED_TRACE(after);
        g = std::make_unique<GameWorld>();
        EarnTheDraw();
        Spin(1);
        WaitForThePrize();
        const int amount = std::stoi(panel->typeValueList[1].substr(6));
        panel->resetButton->Press();
        g->Run(after);
        KillAndRestart();
        ExpectTheDrawBeforeTheLevel(2);
        EXPECT_EQ(G::dc.GetCoins(), amount);
    }
}

// A wheel set up and not spun comes back with its slots and its prize: a restart draws nothing anew.
TEST_F(DrawCutShort, AWheelNotSpunComesBackAsItWas) {
    EarnTheDraw();
    Spin(1);
    WaitForThePrize();
    panel->resetButton->Press();
    ASSERT_TRUE(RunUntil([&] { return panel->luckyNum == 2 && panel->typeValueList.size() == 6u; }, 3.0));
    ASSERT_TRUE(RunUntil([&] { return Wheels().size() == 2; }, 3.0));
    const std::vector<std::string> slots = panel->typeValueList;
    const int prizeIndex = panel->prizeIndex;
    const int coins = G::dc.GetCoins();
    KillAndRestart();
    ExpectTheDrawBeforeTheLevel(2);
    EXPECT_EQ(panel->typeValueList, slots);
    EXPECT_EQ(panel->prizeIndex, prizeIndex);
    EXPECT_EQ(G::dc.GetCoins(), coins);
}

// A visit that ended (its three spins, or "No,Thanks") leaves nothing to reopen.
TEST_F(DrawCutShort, AVisitThatEndedDoesNotReopen) {
    EarnTheDraw();
    ASSERT_TRUE(RunUntil([&] { return Shown(panel->noThanks); }));
    panel->noThanks->Press();
    g->Frames(2);
    KillAndRestart();
    EXPECT_EQ(g->gm()->curLevel, 4);
    EXPECT_FALSE(Shown(g->gm()->luckDrawUI));
    EXPECT_TRUE(g->gm()->playUI->node().activeSelf());
}

}  // namespace
