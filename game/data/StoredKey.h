#pragma once
// The kinds of stored key: a name, a type and the default that readers get for an absent key.
#include <string>
#include <string_view>

struct IntKey {
    const char* name;
    int def;
};

struct FloatKey {
    const char* name;
    float def;
};

struct TextKey {
    const char* name;
    const char* def;
};

/// A family of int keys named prefix + suffix, such as "shield_index_" + a shield's icon name.
struct IntKeyFamily {
    const char* prefix;
    int def;
    /// The full key name for `suffix`.
    std::string Name(std::string_view suffix) const { return std::string(prefix).append(suffix); }
};
