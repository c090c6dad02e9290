#pragma once
// Reads a whole text file with a bound: the game's data files are small, and a path given on the command line
// or found in a folder may name a device (/dev/zero never ends), a FIFO (opening it waits for a writer) or a
// file far larger than any data the game has.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// The largest text file the game reads: far beyond its own data, far below what would exhaust memory.
constexpr std::uintmax_t kTextFileLimit = 16u << 20;

/// The bytes of `file`; nullopt, with the reason in `why` ("<file>: not a regular file", "<file>: larger
/// than 16 MiB ..."), when it is missing, is not a regular file (a symlink to one is), or holds more than
/// `limit` bytes.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file, std::string& why,
                                        std::uintmax_t limit = kTextFileLimit);

}  // namespace engine
