#pragma once
// Where the player's files (store, logs) live.
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

/// The folder the store and log files live in: `flag` when not empty, else the environment variable
/// BULWARK_DATA_DIR when set and not empty, else `platformDefault` when not empty, else
/// $XDG_DATA_HOME/bulwark or ~/.local/share/bulwark. Creates it and returns it as an absolute path.
std::filesystem::path ResolveDataFolder(const std::string& flag, const std::string& platformDefault = "");
/// As above, asking `platformDefault` only when neither the flag nor the variable names a folder: the
/// device's own query may create its folder as a side effect.
std::filesystem::path ResolveDataFolder(const std::string& flag, const std::function<std::string()>& platformDefault);

}  // namespace engine
