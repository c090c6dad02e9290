#pragma once
// Where the player's files (store, logs) live.
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

/// The program's names for its data folder.
struct DataFolderNames {
    std::string variable;  ///< the environment variable that names the folder
    std::string folder;    ///< the folder's name under the user's data home
};

/// The folder the store and log files live in: `flag` when not empty, else the environment variable
/// `names.variable` when set and not empty, else `platformDefault` when not empty, else
/// $XDG_DATA_HOME/`names.folder` or ~/.local/share/`names.folder`. Creates it and returns it as an absolute
/// path.
std::filesystem::path ResolveDataFolder(const std::string& flag, const DataFolderNames& names,
                                        const std::string& platformDefault = "");
/// As above, asking `platformDefault` only when neither the flag nor the variable names a folder: the
/// device's own query may create its folder as a side effect.
std::filesystem::path ResolveDataFolder(const std::string& flag, const DataFolderNames& names,
                                        const std::function<std::string()>& platformDefault);

}  // namespace engine
