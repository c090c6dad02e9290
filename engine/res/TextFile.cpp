/*
 * Reads a file into a string in two stages: the path's status and size are tested first, then the
 * bytes are copied in chunks with the limit tested again. Each refusal puts the file's printable
 * name and a cause in `why` and returns nullopt; success leaves `why` untouched.
 */
#include "engine/res/TextFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/log/Printable.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string Name(const fs::path& file) { return Printable(file.string()); }

// A limit of 16777216 prints as "16 MiB", while 1572864 is no whole multiple and prints as
// "1572864 bytes".
std::string Size(std::uintmax_t bytes) {
    if (bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

std::optional<std::string> ReadTextFile(const fs::path& file, std::string& why, std::uintmax_t limit) {
    std::error_code ec;
    // Checked before opening: opening a FIFO would wait for a writer that may never come.
    fs::file_status status = fs::status(file, ec);
    // Tested ahead of `ec`, which may be set for a missing file as well.
    if (status.type() == fs::file_type::not_found) {
        why = Name(file) + ": cannot be read (no such file)";
        return std::nullopt;
    }
    if (ec) {
        why = Name(file) + ": cannot be read (" + ec.message() + ")";
        return std::nullopt;
    }
    if (!fs::is_regular_file(status)) {
        why = Name(file) + ": not a regular file";
        return std::nullopt;
    }
    std::uintmax_t size = fs::file_size(file, ec);
    // A failed size query refuses nothing here, because the read loop still enforces the limit.
    if (!ec && size > limit) {
        why = Name(file) + ": larger than " + Size(limit) + " (" + std::to_string(size) + " bytes)";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = Name(file) + ": cannot be read (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    // Read with the bound too: the file may have grown since its size was taken.
    std::string text;
    if (!ec) text.reserve(static_cast<size_t>(size));
    char chunk[1 << 16];
    // The last read usually comes up short and fails, so gcount() is what keeps its bytes: 70000
    // bytes arrive as 65536, then 4464.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<size_t>(in.gcount()));
        if (text.size() > limit) {
            why = Name(file) + ": larger than " + Size(limit);
            return std::nullopt;
        }
    }
    if (in.bad()) {
        why = Name(file) + ": cannot be read (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    return text;
}

}  // namespace engine
