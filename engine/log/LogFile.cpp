/*
 * Appends lines to a size-limited file and shifts full files along a numbered chain. Opening
 * settles the limits and picks up the size an earlier run left, and each append checks that
 * running size to decide whether to rotate first. A failed rotation leaves no open stream, and
 * later appends then report the file as closed.
 */
#include "engine/log/LogFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace fs = std::filesystem;

namespace engine {

namespace {

std::FILE* OpenForAppending(const fs::path& file, size_t& size, std::string& why) {
    std::error_code ec;
    if (fs::exists(file, ec) && !fs::is_regular_file(file, ec)) {
        why = file.string() + " exists and is not a file";
        return nullptr;
    }
    std::FILE* out = std::fopen(file.c_str(), "ab");
    if (!out) {
        why = file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    const auto bytes = fs::file_size(file, ec);
    // Bytes already there count towards the limit.
    size = ec ? 0 : static_cast<size_t>(bytes);
    return out;
}

}  // namespace

// For "a.log", age 0 gives "a.log" and age 2 gives "a.log.2".
fs::path LogFile::Aged(const fs::path& file, int age) {
    return age == 0 ? file : fs::path(file.string() + "." + std::to_string(age));
}

std::unique_ptr<LogFile> LogFile::Open(const fs::path& file, Limits limits, std::string& why) {
    limits.files = std::max(1, limits.files);
    // Two bytes leave room for one character and its line end, and keep maxBytes - 1 in Append
    // above zero.
    limits.maxBytes = std::max<size_t>(2, limits.maxBytes);
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) {
        why = "cannot create " + file.parent_path().string() + ": " + ec.message();
        return nullptr;
    }
    size_t size = 0;
    std::FILE* out = OpenForAppending(file, size, why);
    if (!out) return nullptr;
    return std::unique_ptr<LogFile>(new LogFile(file, limits, out, size));
}

LogFile::LogFile(fs::path path, Limits limits, std::FILE* out, size_t size)
    : path_(std::move(path)), limits_(limits), out_(out), size_(size) {}

LogFile::~LogFile() {
    if (out_) std::fclose(out_);
}

bool LogFile::Append(std::string_view line, std::string& why) {
    if (!out_) {
        why = path_.string() + " is closed";
        return false;
    }
    line = line.substr(0, limits_.maxBytes - 1);  // with its line end, one line fills a file at most
    // With maxBytes 100 and 95 bytes written, a line of 4 just fits (100) and one of 5 rotates
    // (101). An empty file is never rotated.
    if (size_ > 0 && size_ + line.size() + 1 > limits_.maxBytes && !Rotate(why)) return false;
    const bool written = std::fwrite(line.data(), 1, line.size(), out_) == line.size() &&
                         std::fputc('\n', out_) != EOF &&
                         std::fflush(out_) == 0;  // on disk at once: the lines before a crash are the ones wanted
    if (!written) {
        why = path_.string() + ": " + std::strerror(errno);
        return false;
    }
    size_ += line.size() + 1;
    return true;
}

bool LogFile::Rotate(std::string& why) {
    std::fclose(out_);
    // Keeps the destructor from closing the stream twice if reopening fails.
    out_ = nullptr;
    std::error_code ec;
    fs::remove(Aged(path_, limits_.files - 1), ec);  // the oldest kept one goes; with one file, the file itself
    // Oldest first, so each name is free before it is taken: with 3 files, .1 becomes .2, then the
    // current file becomes .1. With 1 file the loop does not run.
    for (int age = limits_.files - 2; age >= 0; --age)
        if (fs::exists(Aged(path_, age), ec)) fs::rename(Aged(path_, age), Aged(path_, age + 1), ec);
    out_ = OpenForAppending(path_, size_, why);
    if (out_ && size_ > 0) {  // the old file could not be moved away: start it over rather than grow it
        std::fclose(out_);
        out_ = std::fopen(path_.c_str(), "wb");
        size_ = 0;
        if (!out_) why = path_.string() + ": " + std::strerror(errno);
    }
    return out_ != nullptr;
}

}  // namespace engine
