#pragma once
// How the program starts the game.
#include <string>

namespace engine {
class World;
}

namespace game {

struct BootOptions {
    std::string dataFile;  ///< a game-data file to use instead of the packaged one
};

/// Registers the game's scenes and templates and loads the first scene.
/// False (with the reason already printed) when the game cannot start.
bool Boot(engine::World& world, const BootOptions& options);

/// Checks a game-data file and prints every problem; returns how many there are.
int ValidateDataFile(const std::string& path);

}  // namespace game
