// The data centre: the coin balance in the store, the item wallet and its exact stored text, and what
// happens to a stored wallet that cannot be read.
#include <gtest/gtest.h>

#include "engine/log/Log.h"

#include "game/core/G.h"
#include "game/data/MultiKeyDictionary.h"
#include "game/data/TransformDictionary.h"
#include "tests/game/GameTestKit.h"

using testkit::GameWorld;

namespace {

// A world whose resources serve the packaged game data, without booting the game.
struct DataWorld : GameWorld {
    DataWorld() { resources.AddRoot("game_data"); }
};

}  // namespace

TEST(DataCenter, AFreshInstallHasNoCoinsAndAnEmptyWallet) {
    DataWorld g;
    G::dc.Load();
    EXPECT_EQ(G::dc.gd.levels.size(), 3u);
    EXPECT_EQ(G::dc.GetCoins(), 0);
    EXPECT_TRUE(G::dc.items.empty());
    G::dc.Save();
    EXPECT_EQ(g.prefs().GetString("data_center"), R"({"keys":[],"values":[]})");
}

TEST(DataCenter, TheWalletIsStoredInItsExactCompactFormAndRestored) {
    DataWorld g;
    G::dc.Load();
    G::dc.AddItem("Money", 5);
    G::dc.AddItem("Money", 5);
    G::dc.Save();
    EXPECT_EQ(g.prefs().GetString("data_center"), R"({"keys":["Money"],"values":[10]})");
    G::dc.items.clear();
    G::dc.Load();
    EXPECT_EQ(G::dc.GetMoney(), 10);
    EXPECT_TRUE(G::dc.UseItem("Money", 4));
    EXPECT_FALSE(G::dc.UseItem("Money", 7)) << "not enough: nothing changes";
    EXPECT_EQ(G::dc.GetMoney(), 6);
    EXPECT_FALSE(G::dc.HasEnoughItems("Keys"));
    EXPECT_TRUE(G::dc.HasEnoughItems("Keys", 0));
}

TEST(DataCenter, KeysThatAreNotTextAreLeftOutAndTheRestSurvives) {
    DataWorld g;
    engine::Log::SetEcho(false);
    G::dc.Load();
    G::dc.AddItem("Money", 5);
    G::dc.AddItem("\xfe");
    G::dc.AddItem("\xff", 2);  // mangled alike, the two would collide and spoil the whole text
    G::dc.Save();
    engine::Log::SetEcho(true);
    EXPECT_EQ(g.prefs().GetString("data_center"), R"({"keys":["Money"],"values":[5]})");
    G::dc.items.clear();
    G::dc.Load();
    EXPECT_EQ(G::dc.GetMoney(), 5);
}

TEST(DataCenter, CoinsNeverGoBelowZeroAndNeverWrapAround) {
    DataWorld g;
    G::dc.AddCoins(30);
    G::dc.UseCoins(50);
    EXPECT_EQ(g.prefs().GetInt("coins"), 0);
    G::dc.AddCoins(-10);
    EXPECT_EQ(G::dc.GetCoins(), -10) << "a negative amount lowers the balance";
    G::dc.UseCoins(-15);
    EXPECT_EQ(G::dc.GetCoins(), 5);
    G::dc.AddCoins(2147483600);
    G::dc.AddCoins(1000);
    EXPECT_EQ(G::dc.GetCoins(), 2147483647);
    EXPECT_TRUE(G::dc.HasEnoughCoins(2147483647));
}

TEST(DataCenter, AnUnreadableStoredWalletIsKeptAsideAndTheWalletStartsEmpty) {
    const char* broken[] = {
        "not json",
        R"([1, 2])",
        R"({"keys":["Money"],"values":[]})",
        R"({"keys":["Money","Money"],"values":[1,2]})",
        R"({"keys":[7],"values":[1]})",
        R"({"keys":["Money"],"values":[1.5]})",
        R"({"keys":["Money"],"values":[3000000000]})",
        R"({"values":[1]})",
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        DataWorld g;
        G::dc.items = {{"Money", 3}};
        g.prefs().SetString("data_center", text);
        G::dc.Load();
        EXPECT_TRUE(G::dc.items.empty());
        EXPECT_EQ(g.prefs().GetString("data_center.unreadable"), text);
        EXPECT_EQ(g.prefs().GetString("data_center"), text) << "nothing is overwritten until the next Save";
    }
}

TEST(DataCenter, ASecondUnreadableWalletDoesNotOverwriteTheFirstCopy) {
    DataWorld g;
    g.prefs().SetString("data_center", "first{");
    G::dc.Load();
    G::dc.Load();  // the same text again: no second copy
    g.prefs().SetString("data_center", "second{");
    G::dc.Load();
    EXPECT_EQ(g.prefs().GetString("data_center.unreadable"), "first{");
    EXPECT_EQ(g.prefs().GetString("data_center.unreadable.2"), "second{");
    EXPECT_FALSE(g.prefs().HasKey("data_center.unreadable.3"));
}

TEST(DataCenter, TransformDictionaryAndMultiKeyDictionary) {
    TransformDictionary td({{"Gem", 2}, {"Money", 5}});
    EXPECT_EQ(td.ToJson(), R"({"keys":["Gem","Money"],"values":[2,5]})");
    EXPECT_EQ(td.ToDictionary(), (std::map<std::string, int>{{"Gem", 2}, {"Money", 5}}));

    MultiKeyDictionary<std::string, int, float> mk;
    EXPECT_FALSE(mk.ContainsKey("a", 1));
    mk["a"];  // reading creates the inner dictionary
    EXPECT_EQ(mk.count("a"), 1u);
    EXPECT_FALSE(mk.ContainsKey("a", 1));
    mk["a"][1] = 2.f;
    EXPECT_TRUE(mk.ContainsKey("a", 1));
}
