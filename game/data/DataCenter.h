#pragma once
// The data centre: the loaded game data, the coin balance (the stored int "coins", read and written on
// every call) and the item wallet (stored as "data_center"). One instance, G::dc.
#include <string>

#include "game/data/GameData.h"
#include "game/data/ItemDictionary.h"

class DataCenter {
public:
    GameData gd;           ///< replaced by every Load
    ItemDictionary items;  ///< the item wallet: an amount per item key, in the order added

    /// Reads the game data ("game_data") and restores the wallet from the store. A stored wallet that
    /// cannot be read is logged, kept under "data_center.unreadable" and the wallet starts empty.
    void Load();
    /// Stores the wallet together with the coin balance (one transaction: the pair on disk is always from one
    /// moment, even with a second copy of the game on the same folder) and flushes the store.
    void Save();

    int GetCoins() const;
    /// Adds to the stored balance (a negative amount lowers it; saturates at the int range).
    void AddCoins(int amount);
    bool HasEnoughCoins(int amount) const;
    /// Takes from the stored balance, never below 0.
    void UseCoins(int amount);

    int GetItemAmount(const std::string& itemKey) const;
    bool HasEnoughItems(const std::string& itemKey, int targetAmount = 1) const;
    /// Takes `amount`; false and no change when there is not enough. Does not save.
    bool UseItem(const std::string& itemKey, int amount = 1);
    /// Adds `amount`, creating the key. Does not save.
    void AddItem(const std::string& itemKey, int amount = 1);

    // The same on the item key "Money".
    int GetMoney() const;
    bool HasEnoughMoney(int amount) const;
    void AddMoney(int amount);
    void UseMoney(int amount);

private:
    void RestoreWallet();
    static void KeepUnreadable(const std::string& text);
};
