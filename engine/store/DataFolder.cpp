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

fs::path UserDefault() {
    // XDG asks that a relative XDG_DATA_HOME be ignored.
    fs::path xdg = Env("XDG_DATA_HOME");
    if (xdg.is_absolute()) return xdg / "bulwark";
    std::string home = Env("HOME");
    if (!home.empty()) return fs::path(home) / ".local" / "share" / "bulwark";
    LogUserWarning("data folder: neither XDG_DATA_HOME nor HOME is set; using ./bulwark-data");
    return "bulwark-data";
}

fs::path Choose(const std::string& flag, const std::function<std::string()>& platformDefault) {
    if (!flag.empty()) return flag;
    if (std::string env = Env("BULWARK_DATA_DIR"); !env.empty()) return env;
    if (std::string device = platformDefault ? platformDefault() : ""; !device.empty()) return device;
    return UserDefault();
}

}  // namespace

fs::path ResolveDataFolder(const std::string& flag, const std::string& platformDefault) {
    return ResolveDataFolder(flag, [&platformDefault] { return platformDefault; });
}

fs::path ResolveDataFolder(const std::string& flag, const std::function<std::string()>& platformDefault) {
    std::error_code ec;
    // Absolute, so that a later change of the working directory does not move the player's files.
    fs::path chosen = Choose(flag, platformDefault);
    fs::path folder = fs::absolute(chosen, ec);
    if (ec) folder = chosen;
    fs::create_directories(folder, ec);
    // Not fatal here: the store reports it when it cannot open its file, and the game can run without one.
    if (ec) LogUserWarning("data folder: cannot create ", folder, ": ", ec.message());
    return folder;
}

}  // namespace engine
