// The shields, outfits, unlock sequence and draw prices of the packaged game data: what the shop, the unlock
// panel and the lucky draw rely on beyond a valid file.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "game/data/GameData.h"
#include "game/data/GameDataReader.h"
#include "tests/game/GameTestKit.h"

namespace {

GameData Packaged() {
    GameData gd;
    std::vector<std::string> problems;
    EXPECT_TRUE(GameDataReader::Parse(testkit::ReadFile(std::filesystem::path(BULWARK_ASSETS_DIR) / "game_data.json"),
                                      gd, problems));
    gd.Init();
    return gd;
}

// Ids 1..N in file order (a shop tile's index i stands for id i + 1), each item named for its model and
// icon, each in exactly one goods record of its type.
template <class Item>
void ExpectShopItems(const std::vector<Item>& items, const GameData& gd, const std::string& type) {
    std::map<int, int> goods;  // item id -> goods records naming it
    for (const UnlockGoods& u : gd.unlockGoods)
        if (u.type == type) ++goods[u.typeId];
    EXPECT_GE(items.size(), 12u) << type << ": two shop pages";
    EXPECT_EQ(goods.size(), items.size()) << type << ": the shop has one tile per goods record";
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].id, static_cast<int>(i) + 1) << type << " " << i;
        EXPECT_FALSE(items[i].name.empty() || items[i].iconName.empty()) << type << " " << i;
        EXPECT_EQ(goods[items[i].id], 1) << type << " " << items[i].id;
    }
}

}  // namespace

TEST(PackagedItems, EveryShieldAndOutfitIsOneTileOfItsShopTab) {
    const GameData gd = Packaged();
    ExpectShopItems(gd.shields, gd, "shield");
    ExpectShopItems(gd.skins, gd, "skin");
}

TEST(PackagedItems, TheUnlockSequenceInterleavesShieldsAndOutfitsAfterTheTwoDefaults) {
    const GameData gd = Packaged();
    std::map<int, const UnlockGoods*> byOrder;
    int defaults = 0, ads = 0;
    for (const UnlockGoods& u : gd.unlockGoods) {
        if (u.unlockOrder == 0) {
            ++defaults;
            EXPECT_EQ(u.typeId, 1) << "only the first shield and the first outfit are owned from the start";
            continue;
        }
        byOrder[u.unlockOrder] = &u;
        ads += u.ad == 1;
        EXPECT_GE(u.levelNum, 2) << "order " << u.unlockOrder;
        EXPECT_LE(u.levelNum, 4) << "order " << u.unlockOrder;
    }
    EXPECT_EQ(defaults, 2);
    ASSERT_EQ(byOrder.size(), gd.unlockGoods.size() - 2) << "no order shared";
    EXPECT_EQ(byOrder.begin()->first, 1);
    EXPECT_EQ(byOrder.rbegin()->first, static_cast<int>(byOrder.size())) << "orders 1..M without a gap";
    EXPECT_GT(ads, 0);
    EXPECT_LT(ads, static_cast<int>(byOrder.size()) / 2) << "most goods are handed out without an advertisement";
    int run = 0;
    for (auto it = byOrder.begin(); it != byOrder.end(); ++it) {
        run = it != byOrder.begin() && std::prev(it)->second->type == it->second->type ? run + 1 : 1;
        EXPECT_LE(run, 2) << "order " << it->first << ": shields and outfits take turns";
        if (it != byOrder.begin()) {
            EXPECT_GE(it->second->levelNum, std::prev(it)->second->levelNum) << "later goods take as long or longer";
        }
    }
}

TEST(PackagedItems, EachDrawCostsMoreThanTheOneBefore) {
    const GameData gd = Packaged();
    ASSERT_EQ(gd.unlockPrices.size(), 30u);
    for (int id = 1; id <= 30; ++id) ASSERT_TRUE(gd.unlockPriceDict.Contains(id)) << id;
    for (int id = 2; id <= 30; ++id)
        EXPECT_GT(gd.unlockPriceDict.Find(id)->price, gd.unlockPriceDict.Find(id - 1)->price) << id;
}
