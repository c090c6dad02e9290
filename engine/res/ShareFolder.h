#pragma once
// Where the program's own read-only files live: `<the program's folder>/../<share>`, holding its resources
// ("assets") and its fonts ("fonts"), `<share>` being the folder the build installs them to (ENGINE_SHARE_DIR,
// set by the top CMakeLists.txt, for example share/<program>). An installed tree (bin/<program>,
// <share>/...) and the build tree are laid out alike, so the program runs from either, and from any copy.
#include <filesystem>

namespace engine {

/// The running program's share folder (see above). Where the program's own path cannot be found, the
/// same layout below the working folder.
std::filesystem::path ShareFolder();

}  // namespace engine
