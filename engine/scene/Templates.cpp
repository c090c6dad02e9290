/*
 * Keeps template builders in a hash map keyed by full path, which Has and Find look up and Paths
 * scans whole.
 */
#include "engine/scene/Templates.h"

#include <algorithm>

namespace engine {

void Templates::Register(std::string path, TemplateBuilder builder) { builders_[std::move(path)] = std::move(builder); }

bool Templates::Has(std::string_view path) const { return Find(path) != nullptr; }

const TemplateBuilder* Templates::Find(std::string_view path) const {
    auto it = builders_.find(path);
    // Points into the map: registering other paths leaves it valid.
    return it == builders_.end() ? nullptr : &it->second;
}

std::vector<std::string> Templates::Paths(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const auto& [path, builder] : builders_)
        if (std::string_view(path).substr(0, prefix.size()) == prefix) out.push_back(path);
    // The map's iteration order is unspecified.
    std::sort(out.begin(), out.end());
    return out;
}

std::string_view Templates::NameOf(std::string_view path) {
    auto slash = path.rfind('/');
    // "EnemyPrefab/Enemys_1" gives "Enemys_1", a view into the caller's characters; a trailing
    // slash gives an empty name.
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace engine
