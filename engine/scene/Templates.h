#pragma once
// Templates: functions that build a node tree, registered under a resource
// path ("EnemyPrefab/Enemys_1"). Instantiating one builds a fresh copy.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

using TemplateBuilder = std::function<void(Node& root)>;

class Templates {
public:
    /// Registers (or replaces) the builder for `path`.
    void Register(std::string path, TemplateBuilder builder);
    bool Has(std::string_view path) const;
    /// The builder for `path`, or nullptr.
    const TemplateBuilder* Find(std::string_view path) const;
    /// The registered paths that start with `prefix`, sorted.
    std::vector<std::string> Paths(std::string_view prefix = "") const;
    /// The template's own name: the last segment of its path.
    static std::string_view NameOf(std::string_view path);

private:
    // Looked up by a string_view without making a string of it.
    struct PathHash {
        using is_transparent = void;
        size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
    };
    std::unordered_map<std::string, TemplateBuilder, PathHash, std::equal_to<>> builders_;
};

}  // namespace engine
