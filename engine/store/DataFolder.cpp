#include "engine/store/DataFolder.h"

#include <cstdlib>

#include "engine/log/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

fs::path UserDefault(const std::string& name) {
    // XDG asks that a relative XDG_DATA_HOME be ignored.
    fs::path xdg = Env("XDG_DATA_HOME");
    if (xdg.is_absolute()) return xdg / name;
    std::string home = Env("HOME");
    if (!home.empty()) return fs::path(home) / ".local" / "share" / name;
    LogUserWarning("data folder: neither XDG_DATA_HOME nor HOME is set; using ./", name, "-data");
    return name + "-data";
}

fs::path Choose(const std::string& flag, const DataFolderNames& names,
                const std::function<std::string()>& platformDefault) {
    if (!flag.empty()) return flag;
    if (std::string env = Env(names.variable.c_str()); !env.empty()) return env;
    if (std::string device = platformDefault ? platformDefault() : ""; !device.empty()) return device;
    return UserDefault(names.folder);
}

}  // namespace

fs::path ResolveDataFolder(const std::string& flag, const DataFolderNames& names, const std::string& platformDefault) {
    return ResolveDataFolder(flag, names, [&platformDefault] { return platformDefault; });
}

fs::path ResolveDataFolder(const std::string& flag, const DataFolderNames& names,
                           const std::function<std::string()>& platformDefault) {
    std::error_code ec;
    // Absolute, so that a later change of the working directory does not move the player's files.
    fs::path chosen = Choose(flag, names, platformDefault);
    fs::path folder = fs::absolute(chosen, ec);
    if (ec) folder = chosen;
    fs::create_directories(folder, ec);
    // Not fatal here: the store reports it when it cannot open its file, and the game can run without one.
    if (ec) LogUserWarning("data folder: cannot create ", folder, ": ", ec.message());
    return folder;
}

}  // namespace engine
