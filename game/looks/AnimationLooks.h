#pragma once
#include <filesystem>
#include <string>
#include <vector>
struct AnimationLooks {
    void Read(const std::filesystem::path&, std::vector<std::string>&) {}
    static std::vector<std::filesystem::path> Files(const std::filesystem::path&) { return {}; }
};
