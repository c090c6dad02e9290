/*
 * Keeps the player's balances over two kinds of storage. Coins have no copy in memory: each call
 * reads or writes the stored value. Items, money among them, change only in the map and reach the
 * store when Save runs, so a caller that changes them must save afterwards. Load fills the game
 * data first, reports its problems, then restores the wallet.
 */
#include "game/data/DataCenter.h"

#include <algorithm>
#include <climits>

#include "engine/log/Log.h"
#include "engine/log/Printable.h"
#include "engine/scene/World.h"
#include "game/content/GameContent.h"
#include "game/data/DataManager.h"
#include "game/data/GameDataCheck.h"
#include "game/data/GameDataReader.h"
#include "game/data/Prefs.h"
#include "game/data/StoredKeys.h"
#include "game/data/StoredProgress.h"
#include "game/data/TransformDictionary.h"

namespace {

// Callers widen to long long before adding or subtracting, so the sum of two ints cannot wrap
// before it is clamped: 2147483647 + 1 comes back as 2147483647.
int Saturate(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

}  // namespace

void DataCenter::Load() {
    std::vector<std::string> problems;
    gd = DataManager::GetInstance().ReadObject<GameData>("game_data", &problems);
    gd.Init();
    // The enemy types are those the running world has templates for; a world without content has none to check.
    engine::World* world = engine::World::current();
    std::set<int> enemyTypes = world ? GameContent::EnemyTypes(world->templates()) : std::set<int>{};
    std::vector<std::string> more = GameDataCheck::Check(gd, enemyTypes.empty() ? nullptr : &enemyTypes, problems);
    problems.insert(problems.end(), more.begin(), more.end());
    DataManager::GetInstance().ReportOnce("game_data", problems);  // each reference is skipped where it is used
    RestoreWallet();
}

void DataCenter::RestoreWallet() {
    std::string text = Prefs::Get(StoredKeys::Wallet);
    if (text.empty()) return;
    TransformDictionary stored;
    std::string why;
    if (TransformDictionary::FromJson(text, stored, why)) {
        items = stored.ToDictionary();
        return;
    }
    engine::LogUserError("stored wallet '", G::DATA_CENTER, "' cannot be read (", engine::Printable(why),
                         "); kept under '", StoredKeys::WalletUnreadable.name, "', the wallet starts empty");
    KeepUnreadable(text);
    items.clear();
}

// The player's damaged wallet is never overwritten: each different unreadable text gets its own key.
void DataCenter::KeepUnreadable(const std::string& text) {
    std::string key = StoredKeys::WalletUnreadable.name;
    // Tries the plain name, then ".2", ".3" and so on, until a key is free. Finding the same text
    // under a taken key ends the search, so loading one damaged wallet repeatedly adds no further
    // copies.
    for (int n = 2; Prefs::Has(key); ++n) {
        if (Prefs::GetOr(TextKey{key.c_str(), ""}, "") == text) return;
        key = std::string(StoredKeys::WalletUnreadable.name) + "." + std::to_string(n);
    }
    Prefs::Set(TextKey{key.c_str(), ""}, text);
}

void DataCenter::Save() {
    {
        // The inner block ends the batch's lifetime before Flush runs, so both values belong to
        // it.
        Prefs::Batch together;
        Prefs::Set(StoredKeys::Coins, GetCoins());
        Prefs::Set(StoredKeys::Wallet, TransformDictionary(items).ToJson());
    }
    Prefs::Flush();
}

int DataCenter::GetCoins() const { return Prefs::Get(StoredKeys::Coins); }

void DataCenter::AddCoins(int amount) {
    StoredProgress::Earned(amount);
    Prefs::Set(StoredKeys::Coins, Saturate(static_cast<long long>(amount) + GetCoins()));
}

bool DataCenter::HasEnoughCoins(int amount) const { return GetCoins() >= amount; }

void DataCenter::UseCoins(int amount) {
    // A shortfall is not refused: 30 coins less 50 stores 0. Callers that must not undercharge ask
    // HasEnoughCoins first.
    Prefs::Set(StoredKeys::Coins, Saturate(std::max(0LL, static_cast<long long>(GetCoins()) - amount)));
}

int DataCenter::GetItemAmount(const std::string& itemKey) const {
    auto it = items.find(itemKey);
    return it == items.end() ? 0 : it->second;
}

bool DataCenter::HasEnoughItems(const std::string& itemKey, int targetAmount) const {
    return GetItemAmount(itemKey) >= targetAmount;
}

bool DataCenter::UseItem(const std::string& itemKey, int amount) {
    // Checking through GetItemAmount first means a refused request for a missing key does not
    // create an entry, which items[itemKey] below would do.
    if (GetItemAmount(itemKey) < amount) return false;
    items[itemKey] = Saturate(static_cast<long long>(items[itemKey]) - amount);
    return true;
}

void DataCenter::AddItem(const std::string& itemKey, int amount) {
    // There is no floor at zero here: 2 plus -5 leaves -3.
    items[itemKey] = Saturate(static_cast<long long>(GetItemAmount(itemKey)) + amount);
}

int DataCenter::GetMoney() const { return GetItemAmount(G::MONEY); }

bool DataCenter::HasEnoughMoney(int amount) const { return HasEnoughItems(G::MONEY, amount); }

void DataCenter::AddMoney(int amount) { AddItem(G::MONEY, amount); }

// The result of UseItem is dropped: with too little money nothing is taken, whereas UseCoins would
// go down to 0.
void DataCenter::UseMoney(int amount) { UseItem(G::MONEY, amount); }
