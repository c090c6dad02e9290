#pragma once
// Private to engine/store: how a damaged store file is moved out of the way. Never deleted: the player's
// progress may still be recoverable by hand from the copy.
#include <filesystem>
#include <string>

namespace engine {

/// Renames `file` and its journal files to "<file>.corrupt-<YYYYMMDD-HHMMSS>[-n]", never over an earlier
/// copy. False, with the reason in `why`, when something could not be moved.
bool SetStoreAside(const std::filesystem::path& file, std::filesystem::path& aside, std::string& why);

}  // namespace engine
