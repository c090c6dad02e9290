#pragma once
// A log file that cannot grow without end: lines are appended to one file, and when the next line would take
// it past its size the file is moved to NAME.1 (NAME.1 to NAME.2, and so on; the oldest goes) and a fresh one
// started. Runs append to the same file, so the last few hundred kilobytes of the log are always on disk.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class LogFile {
public:
    struct Limits {
        size_t maxBytes = 256 * 1024;  ///< the most one file holds
        int files = 3;                 ///< files kept, the current one included (at least 1)
    };

    /// Opens (or creates) `file` for appending, with its folder; null with `why` set when it cannot.
    static std::unique_ptr<LogFile> Open(const std::filesystem::path& file, Limits limits, std::string& why);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    /// Appends `line` and a line end, rotating first when it would not fit; a line longer than a whole file
    /// is cut to fit. False with `why` set when the disk refuses it.
    bool Append(std::string_view line, std::string& why);
    const std::filesystem::path& path() const { return path_; }
    /// The name of the file `age` rotations old (0: the current one).
    static std::filesystem::path Aged(const std::filesystem::path& file, int age);

private:
    LogFile(std::filesystem::path path, Limits limits, std::FILE* out, size_t size);
    bool Rotate(std::string& why);

    std::filesystem::path path_;
    Limits limits_;
    std::FILE* out_;
    size_t size_;
};

}  // namespace engine
