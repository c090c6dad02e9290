#include "engine/res/ShareFolder.h"

#include "engine/log/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

fs::path ProgramFolder() {
    std::error_code ec;
#if defined(__EMSCRIPTEN__)
    return "/bin";  // the page packs the program's files below /<share> (web/Web.cmake)
#elif defined(__linux__)
    // The program itself, through any links it was started by.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.parent_path();
#endif
    LogWarning("cannot find where the program is; looking for its files below ", fs::current_path(ec).string(),
               "/bin/..");
    return fs::current_path(ec) / "bin";
}

}  // namespace

fs::path ShareFolder() {
    static const fs::path folder = (ProgramFolder().parent_path() / ENGINE_SHARE_DIR).lexically_normal();
    return folder;
}

}  // namespace engine
