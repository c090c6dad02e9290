#pragma once
// How the program starts the game.
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {
class World;
}

namespace game {

struct BootOptions {
    std::string dataFile;        ///< a game-data file to use instead of the packaged one
    std::string dataFolder;      ///< the persistent data folder (log files); empty: the user default
    bool loadingScreen = false;  ///< the loading screen before the first level, when the world is drawn
    std::string language;        ///< "en" or "cn": stored as the player's choice before the start; empty: kept
    std::string show;            ///< a screen the game opens by itself once play has settled (GalleryShow)
    bool feedback = true;        ///< shakes, flashes, trails, count-ups and their sounds (Feedback); off: none
    uint32_t feedbackSeed = 1;   ///< the feedback's own generator (never the World's)
    bool watch = false;          ///< reload the looks and the game data when their files change (LookWatch)
};

/// Registers the resource roots, the trace of stored-key writes, the game's scenes and templates, checks
/// the game data, adds the feedback (unless asked not to) and loads the start-up scene (whose first frame
/// moves on to the loading screen or the play scene). False (with the reason already printed) when the game
/// cannot start: the game data is missing or does not parse, or `show` names no screen. The world's store, when set,
/// must not outlive it.
bool Boot(engine::World& world, const BootOptions& options);

/// Reads and parses the game-data file Boot will read (`dataFile`, else the packaged one under `assets`), on
/// any thread: Boot's reads of the same text then get copies of the result, not parses of their own. Nothing
/// is reported here; a file that cannot be read is only read again by Boot.
void ParseGameDataAhead(const std::string& dataFile, const std::filesystem::path& assets);

/// The end of a run, after the world's shutdown: a store that could not be read at start is taken over if it
/// can be by now (the coins earned meanwhile are kept), and everything is written.
void Leave(engine::World& world);

/// Checks a game-data file and the look files of the resources folder `assets` (empty: the packaged one) and
/// prints every problem; returns how many there are.
int ValidateDataFile(const std::string& path, const std::string& assets = {});

}  // namespace game
