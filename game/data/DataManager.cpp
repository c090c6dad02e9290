/*
 * Finds the text of a named data source and logs the problems found in such data. A file
 * registered through UseFile takes precedence over the resource of the same name, and ReportOnce
 * remembers what it has logged for as long as the single instance lives.
 */
#include "game/data/DataManager.h"

#include <algorithm>
#include <functional>

#include "engine/log/Log.h"
#include "engine/log/Printable.h"
#include "engine/res/Resources.h"
#include "engine/res/TextFile.h"
#include "engine/scene/World.h"

DataManager& DataManager::GetInstance() {
    static DataManager instance;
    return instance;
}

void DataManager::UseFile(const std::string& resourcePath, const std::filesystem::path& file) {
    // An empty path removes the replacement, so later reads go to the resources again.
    if (file.empty())
        files_.erase(resourcePath);
    else
        files_[resourcePath] = file;
}

std::optional<std::string> DataManager::ReadText(std::string_view filename, std::string* why,
                                                 const engine::Resources* resources) const {
    auto fail = [&](std::string reason) -> std::optional<std::string> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    // A registered file that cannot be read is a failure; there is no fall back to the resource.
    if (auto it = files_.find(std::string(filename)); it != files_.end()) {
        std::string reason;
        if (auto text = engine::ReadTextFile(it->second, reason)) return text;
        return fail("cannot read the file " + reason);
    }
    // Without resources from the caller, those of the current world serve, if there is one.
    if (!resources) {
        engine::World* world = engine::World::current();
        resources = world ? world->resources() : nullptr;
    }
    if (!resources) return fail("no resources to read '" + std::string(filename) + "' from");
    if (auto text = resources->LoadText(filename)) return text;
    return fail("the resource '" + std::string(filename) + "' is missing");
}

void DataManager::ReportOnce(std::string_view source, const std::vector<std::string>& problems) {
    if (problems.empty()) return;
    std::string all(source);
    for (const auto& p : problems) all.append("\n").append(p);
    // Only a hash of the source and its problems, in order, is kept. The same list again stays
    // silent, while one added, removed or reordered problem logs the list anew.
    if (!reported_.insert(std::hash<std::string>{}(all)).second) return;
    // Problems quote the data (level types, icon names, keys): escaped, so that no control byte reaches the log.
    const size_t listed = std::min(problems.size(), kListedProblems);
    for (size_t i = 0; i < listed; ++i) engine::LogUserError(engine::Printable(source), ": ", engine::Printable(problems[i]));
    if (problems.size() > listed)
        engine::LogUserError(engine::Printable(source), ": and ", problems.size() - listed, " more problems");
}
