#include "game/data/GameData.h"

#include "engine/log/Log.h"
#include "game/core/G.h"
#include "game/data/Prefs.h"
#include "game/data/StoredKeys.h"

namespace {

template <class T>
void Fill(IdTable<T>& table, const std::vector<T>& records) {
    table.Clear();
    for (const T& record : records) table.Set(record.id, record);
}

}  // namespace

void GameData::Init() {
    Fill(levelDict, levels);
    Fill(waveDict, waves);
    Fill(enemyDict, enemys);
    Fill(subWaveDict, subWaves);
    Fill(unlockPriceDict, unlockPrices);
    Fill(arrowDict, arrows);
    Fill(backgroundArrowDict, backgroundArrows);
    Fill(unlockGoodDict, unlockGoods);
    Fill(shieldDict, shields);
    Fill(skinDict, skins);
    generated_.reset();
}

LevelData GameData::GetLevelData(int curLevel) {
    if (curLevel < 1) {
        engine::LogWarning("level ", curLevel, " is below 1: playing level 1");
        curLevel = 1;
    }
    if (curLevel <= static_cast<int>(levels.size())) return levels[static_cast<size_t>(curLevel - 1)];
    if (generated_ && generated_->first == curLevel) return generated_->second;
    LevelData generated = FakeLevelData(curLevel);
    generated_.emplace(curLevel, generated);
    return generated;
}

void GameData::Borrow(LevelData& generated, const LevelData& from) {
    generated.waves = from.waves;
    generated.enemys = from.enemys;
    generated.landId = from.landId;
    generated.point = from.point;
}

LevelData GameData::FakeLevelData(int curLevel) {
    LevelData level;
    level.id = curLevel;
    if (G::Rng().value() > 0.8f) level.special = G::LEVEL_TYPE_FRUITS;  // about one in five
    if (Prefs::Get(StoredKeys::Revenge) == 1) {
        // A revive of this generated level: replay what was played before the reload.
        int borrowed = Prefs::Get(StoredKeys::GameRevenge);
        if (const LevelData* from = levelDict.Find(borrowed)) {
            Borrow(level, *from);
            level.special = Prefs::Get(StoredKeys::GameIsFruits);
            return level;
        }
        engine::LogError("generated level ", curLevel, ": the borrowed level ", borrowed,
                         " of the pending revive does not exist; choosing afresh");
    }
    if (levels.empty()) {
        engine::LogError("generated level ", curLevel, ": the level table is empty, the level has no waves");
        return level;
    }
    // Only the record that holds its id in the look-up may be picked: a revive
    // finds its waves again by that id, so an earlier duplicate would replay others.
    std::vector<size_t> holders;
    for (size_t i = 0; i < levels.size(); ++i) {
        bool laterDuplicate = false;
        for (size_t j = i + 1; j < levels.size() && !laterDuplicate; ++j) laterDuplicate = levels[j].id == levels[i].id;
        if (!laterDuplicate) holders.push_back(i);
    }
    const LevelData& picked = levels[holders[static_cast<size_t>(G::RandomIndex(static_cast<int>(holders.size())))]];
    Borrow(level, picked);
    Prefs::Batch together;  // a revive replays the level these two describe: never one without the other
    Prefs::Set(StoredKeys::GameRevenge, picked.id);
    Prefs::Set(StoredKeys::GameIsFruits, level.special);
    return level;
}
