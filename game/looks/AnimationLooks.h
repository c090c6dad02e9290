#pragma once
// The figures' animation clips (assets/looks/animations/<figure>/<clip>.json, read by the engine's clip
// reader, engine/anim/AnimationJson.h): a file's name is its clip's. The controllers that play them are
// the game's structure and stay in code (WarriorAnimation, EnemyClips); each names the clips it needs.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

struct AnimationLooks {
    std::map<std::string, engine::ClipRef> warrior, enemy;  ///< by clip name
    std::map<std::string, engine::ClipRef> loading;         ///< the warrior on the loading screen

    /// The clips the warrior's controller plays.
    static const std::vector<std::string>& WarriorClips();
    /// The clips the squad's and set piece's controllers and the launcher play.
    static const std::vector<std::string>& EnemyClips();
    /// The clips the loading screen's warrior plays.
    static const std::vector<std::string>& LoadingClips();

    /// Reads every clip file of both figures; `problems` gets one line for each one that cannot be read,
    /// naming the file and the JSON path, and one for each clip a controller needs and no file gives.
    void Read(const std::filesystem::path& assetsRoot, std::vector<std::string>& problems);
};
