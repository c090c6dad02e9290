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
    EXPECT_EQ(G::dc.gd.levels.size(), testkit::PackagedData()["levels"].size());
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

// The two stored lists keep the order in which the keys were added, and a stored text in any order reads
// back in its own order.
TEST(DataCenter, TheWalletKeepsTheOrderItsKeysWereAdded) {
    DataWorld g;
    G::dc.Load();
    G::dc.AddItem("Money", 1);
    G::dc.AddItem("Gem", 2);
    G::dc.AddItem("Amulet", 3);
    G::dc.AddItem("Money", 1);
    G::dc.Save();
    EXPECT_EQ(g.prefs().GetString("data_center"), R"({"keys":["Money","Gem","Amulet"],"values":[2,2,3]})");
    for (const char* stored : {R"({"keys":["Gem","Amulet","Money"],"values":[2,3,4]})",
                               R"({"keys":["Amulet","Gem","Money"],"values":[3,2,4]})"}) {
        SCOPED_TRACE(stored);
        g.prefs().SetString("data_center", stored);
        G::dc.Load();
        EXPECT_EQ(G::dc.GetMoney(), 4);
        G::dc.Save();
        EXPECT_EQ(g.prefs().GetString("data_center"), stored);
    }
}

// Save writes the coins with the wallet in one transaction: by the time either has reached the file, both have.
TEST(DataCenter, SaveWritesTheCoinsAndTheWalletTogether) {
    DataWorld g;
    G::dc.Load();
    G::dc.Save();
    G::dc.AddCoins(40);
    G::dc.AddMoney(5);
    std::vector<std::string> fileWallets;  // what the file holds whenever a write of the save is reported
    g.prefs().onWrite = [&](std::string_view, const nlohmann::json&) {
        fileWallets.push_back(engine::Store::Open(g.prefs().file().parent_path())->GetString("data_center"));
    };
    G::dc.Save();
    EXPECT_EQ(fileWallets, (std::vector<std::string>(2, R"({"keys":["Money"],"values":[5]})")));
    EXPECT_EQ(g.prefs().GetInt("coins"), 40);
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
    using namespace std::string_literals;
    const std::string broken[] = {
        "not json",
        R"([1, 2])",
        R"({"keys":["Money"],"values":[]})",
        R"({"keys":["Money","Money"],"values":[1,2]})",
        R"({"keys":[7],"values":[1]})",
        R"({"keys":["Money"],"values":[1.5]})",
        R"({"keys":["Money"],"values":[3000000000]})",
        R"({"values":[1]})",
        "{\"keys\":[\"Money\"],\"values\":[1]}\0{\"garbage\""s,
        R"({"keys":["Money"],"values":[1],"keys":["Gem"]})",
    };
    for (const std::string& text : broken) {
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
    TransformDictionary td(ItemDictionary{{"Money", 5}, {"Gem", 2}});
    EXPECT_EQ(td.ToJson(), R"({"keys":["Money","Gem"],"values":[5,2]})");
    EXPECT_EQ(td.ToDictionary(), (ItemDictionary{{"Money", 5}, {"Gem", 2}}));

    MultiKeyDictionary<std::string, int, float> mk;
    EXPECT_FALSE(mk.ContainsKey("a", 1));
    mk["a"];  // reading creates the inner dictionary
    EXPECT_EQ(mk.count("a"), 1u);
    EXPECT_FALSE(mk.ContainsKey("a", 1));
    mk["a"][1] = 2.f;
    EXPECT_TRUE(mk.ContainsKey("a", 1));
}
