#pragma once
// Finds the game's text, picture and clip files by resource path ("data/levels/one", "Shields/round"):
// slash-separated, relative to the resources folder, first segment one of the registered roots. Paths
// often come from data files, so anything that could reach outside the folder is refused.
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    /// Resources under `root`, the folder of text/picture/clip files.
    explicit Resources(std::filesystem::path root);
    ~Resources();
    Resources(Resources&&) noexcept;
    Resources& operator=(Resources&&) noexcept;
    /// The game's own resources folder: "assets" in the program's share folder (engine/res/ShareFolder.h).
    static std::filesystem::path DefaultRoot();
    /// Registers a top-level root name ("data", "game_data", "Shields", ...). Paths whose first segment is not a
    /// registered root are refused.
    void AddRoot(std::string name);
    /// True when `path` is a safe resource path: not empty, relative, no "." or ".." segment, no backslash, no
    /// NUL, no empty segment, first segment a registered root. On false, `why` gets a short reason.
    bool IsSafe(std::string_view path, std::string* why = nullptr) const;
    /// A text asset: tries root/path, root/path.json, root/path.txt. Refused or missing -> nullopt and a log line
    /// (a missing path is logged once, not on every call).
    std::optional<std::string> LoadText(std::string_view path) const;
    /// The file behind a picture/clip path, trying the given extensions in order (e.g. {".png", ".wav"});
    /// an empty extension tries the path as written. Refused or missing -> nullopt, logged as for LoadText.
    std::optional<std::filesystem::path> Locate(std::string_view path,
                                                std::initializer_list<std::string_view> extensions) const;
    /// The resources folder given at construction.
    const std::filesystem::path& root() const { return root_; }

private:
    std::optional<std::filesystem::path> Find(std::string_view path,
                                              std::initializer_list<std::string_view> extensions) const;
    bool Inside(const std::filesystem::path& file) const;
    void LogMissing(std::string_view path) const;

    std::filesystem::path root_;
    std::vector<std::string> roots_;
    struct MissingLog;                     // the paths already reported missing
    std::unique_ptr<MissingLog> missing_;  // behind a pointer so that Resources stays movable
};

}  // namespace engine
