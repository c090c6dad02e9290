#pragma once
// One level of the level table. The table is played by position; `id` serves the look-up by id.
#include <string>
#include <vector>

struct LevelData {
    int id = 0;
    std::vector<int> waves;   ///< wave ids, in order; a level has three
    int showAd = 0;           ///< carried; nothing depends on it
    std::string special;      ///< "" ordinary, "Fruits" or "Coins"
    int landId = 0;           ///< index of the platform look
    std::vector<int> enemys;  ///< enemy ids of the squad, in order
    int point = 0;            ///< the enemy id the throw line treats specially (0: none)
};
