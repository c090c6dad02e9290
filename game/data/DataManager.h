#pragma once
// Turns JSON text resources into records: ReadObject<GameData>("game_data"). A resource path can be
// pointed at a file outside the packaged resources (the program's --data flag).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {
class Resources;
}

class DataManager {
public:
    /// The one instance, made on first use.
    static DataManager& GetInstance();

    /// Parses the text resource at `filename` (no extension) into a new T; what could not be read keeps
    /// T's initial values. Problems go to `problems` when given, else they are logged (each distinct set once).
    template <class T>
    T ReadObject(std::string_view filename, std::vector<std::string>* problems = nullptr);

    /// Reads of `resourcePath` come from `file` from now on; an empty file restores the packaged resource.
    void UseFile(const std::string& resourcePath, const std::filesystem::path& file);
    /// The text behind a resource path, from `resources` (null: the running world's); nullopt with the
    /// reason in `why` when it cannot be read.
    std::optional<std::string> ReadText(std::string_view filename, std::string* why = nullptr,
                                        const engine::Resources* resources = nullptr) const;
    /// Logs "<source>: <problem>" for each problem, unless this very set was logged before: the first
    /// kListedProblems, then one line with the count of the rest.
    void ReportOnce(std::string_view source, const std::vector<std::string>& problems);
    /// The problems a report lists one by one.
    static constexpr size_t kListedProblems = 100;

private:
    DataManager() = default;
    std::unordered_map<std::string, std::filesystem::path> files_;
    std::unordered_set<size_t> reported_;
};

template <class T>
T DataManager::ReadObject(std::string_view filename, std::vector<std::string>* problems) {
    T out{};
    std::vector<std::string> found;
    std::string why;
    if (auto text = ReadText(filename, &why))
        ParseObject(*text, out, found);
    else
        found.push_back(why);
    if (problems)
        problems->insert(problems->end(), found.begin(), found.end());
    else
        ReportOnce(filename, found);
    return out;
}
