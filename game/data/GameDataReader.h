#pragma once
// Reads the game-data file into a GameData. Keys are matched exactly; keys the file has and the records
// do not are ignored. Each problem is one line naming its JSON path.
#include <string>
#include <string_view>
#include <vector>

#include "game/data/GameData.h"

class GameDataReader {
public:
    GameDataReader() = delete;
    /// Fills `out` from `text`, appending every problem. False when the text cannot be used at all (it
    /// does not parse or is not a JSON object); then `out` is left as it was.
    static bool Parse(std::string_view text, GameData& out, std::vector<std::string>& problems);
};

/// The hook DataManager::ReadObject<GameData> uses.
inline bool ParseObject(std::string_view text, GameData& out, std::vector<std::string>& problems) {
    return GameDataReader::Parse(text, out, problems);
}
