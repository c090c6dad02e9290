/*
 * Maps resource paths such as "root/name" to files under one folder and reads text from them. Find
 * does the work for both LoadText and Locate: IsSafe checks the spelling, the extensions are tried
 * in order, and Inside checks where the file really lies. A root must be registered with AddRoot
 * before paths starting with it are accepted. Refusals are logged each time, missing files once
 * per path.
 */
#include "engine/res/Resources.h"

#include <algorithm>
#include <mutex>
#include <unordered_set>

#include "engine/log/Log.h"
#include "engine/log/Printable.h"
#include "engine/res/ShareFolder.h"
#include "engine/res/TextFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

void LogRefused(std::string_view path, std::string_view why) {
    LogError("resource path refused: ", Printable(path), " (", why, ")");
}

}  // namespace

// Held through a pointer because a mutex cannot be moved, while Resources can. A moved-from
// Resources has no log, so assign to it before looking anything up.
struct Resources::MissingLog {
    std::mutex mutex;  // loaders may run on worker threads
    std::unordered_set<std::string> paths;
};

Resources::Resources(fs::path root) : root_(std::move(root)), missing_(std::make_unique<MissingLog>()) {}
Resources::~Resources() = default;
Resources::Resources(Resources&&) noexcept = default;
Resources& Resources::operator=(Resources&&) noexcept = default;

fs::path Resources::DefaultRoot() { return ShareFolder() / "assets"; }

void Resources::AddRoot(std::string name) {
    if (std::find(roots_.begin(), roots_.end(), name) == roots_.end()) roots_.push_back(std::move(name));
}

// Judges the text alone, without touching the disk. Leading, doubled and trailing slashes are
// refused, since "root//a" and "root/a/" both contain an empty segment.
bool Resources::IsSafe(std::string_view path, std::string* why) const {
    auto refuse = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    if (path.empty()) return refuse("empty path");
    if (path.find('\0') != std::string_view::npos) return refuse("NUL byte");
    if (path.find('\\') != std::string_view::npos) return refuse("backslash");
    if (path.front() == '/') return refuse("absolute path");
    std::string_view first = path.substr(0, path.find('/'));
    for (size_t start = 0;;) {
        size_t end = path.find('/', start);
        std::string_view segment = path.substr(start, end - start);  // the rest of the path when end is npos
        if (segment.empty()) return refuse("empty segment");
        // "." is harmless on disk but would give one file two names.
        if (segment == "." || segment == "..") return refuse("'" + std::string(segment) + "' segment");
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (std::find(roots_.begin(), roots_.end(), first) == roots_.end())
        return refuse("unknown root '" + std::string(first) + "'");
    return true;
}

// Compares whole path components, so /data/assets-old does not count as inside /data/assets, as a
// plain string prefix would. canonical needs an existing file, and any error counts as outside.
bool Resources::Inside(const fs::path& file) const {
    // Canonical on both sides: a symlink inside the folder must not lead out of it.
    std::error_code ec;
    fs::path base = fs::canonical(root_, ec);
    if (ec) return false;
    fs::path target = fs::canonical(file, ec);
    if (ec) return false;
    auto [baseEnd, targetEnd] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    return baseEnd == base.end();
}

std::optional<fs::path> Resources::Find(std::string_view path,
                                        std::initializer_list<std::string_view> extensions) const {
    std::string why;
    if (!IsSafe(path, &why)) {
        LogRefused(path, why);
        return std::nullopt;
    }
    // The first regular file wins, so the order of extensions is a priority.
    for (std::string_view extension : extensions) {
        std::string name(path);
        name += extension;
        fs::path candidate = root_ / name;
        std::error_code ec;
        fs::file_status status = fs::status(candidate, ec);
        if (!fs::exists(status)) continue;
        if (!Inside(candidate)) {
            LogRefused(path, "leads outside the resources folder");
            // Ends the search instead of trying the next extension, so a link leading outside is
            // reported rather than passed over.
            return std::nullopt;
        }
        // A directory of that name is skipped: if "root/a" is a folder, "root/a.json" can still be
        // found.
        if (fs::is_regular_file(status)) return candidate;
    }
    LogMissing(path);
    return std::nullopt;
}

void Resources::LogMissing(std::string_view path) const {
    std::lock_guard lock(missing_->mutex);
    // Games ask for the same missing resource every frame; one line is enough.
    if (missing_->paths.emplace(path).second)
        LogWarning("resource not found: ", Printable(path), " (under ", root_, ")");
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    // The empty extension comes first, so a path that already names its file exactly is taken as
    // it is.
    std::optional<fs::path> file = Find(path, {"", ".json", ".txt"});
    if (!file) return std::nullopt;
    std::string why;
    std::optional<std::string> text = ReadTextFile(*file, why);
    if (!text) LogWarning("resource cannot be read: ", why);
    return text;
}

std::optional<fs::path> Resources::Locate(std::string_view path,
                                          std::initializer_list<std::string_view> extensions) const {
    return Find(path, extensions);
}

}  // namespace engine
