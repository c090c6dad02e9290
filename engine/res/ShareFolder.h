#pragma once
// Where the program's own read-only files live: `<the program's folder>/../share/bulwark`, holding the
// game's resources ("assets") and its fonts ("fonts"). An installed tree (bin/bulwark, share/bulwark/...)
// and the build tree are laid out alike, so the program runs from either, and from any copy of them.
#include <filesystem>

namespace engine {

/// The running program's share folder (see above). Where the program's own path cannot be found, the
/// same layout below the working folder ("share/bulwark").
std::filesystem::path ShareFolder();

}  // namespace engine
