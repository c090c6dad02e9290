#pragma once
// Where the player's files (store, logs) live.
#include <filesystem>
#include <string>

namespace engine {

/// The folder the store and log files live in: `flag` when not empty, else the environment variable
/// BULWARK_DATA_DIR when set and not empty, else `platformDefault` when not empty, else
/// $XDG_DATA_HOME/bulwark or ~/.local/share/bulwark. Creates it and returns it as an absolute path.
std::filesystem::path ResolveDataFolder(const std::string& flag, const std::string& platformDefault = "");

}  // namespace engine
