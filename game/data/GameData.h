#pragma once
// The game data: every table of the game-data file, and the id look-ups that Init fills from them.
// After Init the object is only read, apart from the generator of levels beyond the table.
#include <optional>
#include <utility>
#include <vector>

#include "game/data/AdsConfig.h"
#include "game/data/ArrowData.h"
#include "game/data/BackgroundArrowData.h"
#include "game/data/EnemyData.h"
#include "game/data/IdTable.h"
#include "game/data/LevelData.h"
#include "game/data/LuckyDrawConfig.h"
#include "game/data/PushMessage.h"
#include "game/data/RateGameConfig.h"
#include "game/data/Shields.h"
#include "game/data/Skins.h"
#include "game/data/SubWaveData.h"
#include "game/data/UnlockGoods.h"
#include "game/data/UnlockPrice.h"
#include "game/data/UserControl.h"
#include "game/data/WaveData.h"

class GameData {
public:
    // [SECTION] the file's tables, in file order
    std::vector<LevelData> levels;  ///< level n is element n - 1
    std::vector<WaveData> waves;
    std::vector<EnemyData> enemys;
    std::vector<SubWaveData> subWaves;
    std::vector<ArrowData> arrows;
    std::vector<BackgroundArrowData> backgroundArrows;
    std::vector<UnlockGoods> unlockGoods;
    std::vector<UnlockPrice> unlockPrices;
    std::vector<Shields> shields;
    std::vector<Skins> skins;
    AdsConfig adsConfig;
    UserControl userControl;
    PushMessage pushMessage;
    RateGameConfig rateGame;
    LuckyDrawConfig luckyDraw;

    // [SECTION] look-ups by id, filled by Init
    IdTable<LevelData> levelDict{"level"};
    IdTable<WaveData> waveDict{"wave"};
    IdTable<SubWaveData> subWaveDict{"sub-wave"};
    IdTable<ArrowData> arrowDict{"arrow"};
    IdTable<EnemyData> enemyDict{"enemy"};
    IdTable<BackgroundArrowData> backgroundArrowDict{"background volley"};
    IdTable<UnlockGoods> unlockGoodDict{"unlock good"};
    IdTable<UnlockPrice> unlockPriceDict{"price step"};
    IdTable<Shields> shieldDict{"shield"};
    IdTable<Skins> skinDict{"outfit"};

    /// Fills the ten look-ups from the tables (a later duplicate id replaces the earlier record).
    void Init();
    /// The record of level number `curLevel` (from 1) by position; beyond the table a generated level.
    /// A number below 1 is logged and plays level 1.
    LevelData GetLevelData(int curLevel);
    /// A generated level for a number beyond the table; it borrows the waves, squad, land and special enemy
    /// of a random table level and stores which one ("Game_Revenge", "Game_IsFruits") so that a revive
    /// replays it.
    LevelData FakeLevelData(int curLevel);

private:
    static void Borrow(LevelData& generated, const LevelData& from);
    // The generated level of this load: every look-up of that number until the next Init answers the same,
    // so that the waves played, the squad placed and the special enemy all come from one borrowed level.
    std::optional<std::pair<int, LevelData>> generated_;
};
