/*
 * Turns each figure's folder of JSON clips into a map by clip name. Read runs the same steps for
 * the three figures: list the files in a fixed order, parse each one, store those that pass, then
 * compare the map with the clip names the controllers need. Problems are appended to the caller's
 * list and reading goes on, so one run reports the faults of all files.
 */
#include "game/looks/AnimationLooks.h"

#include <algorithm>

#include "engine/anim/AnimationJson.h"
#include "engine/res/TextFile.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> ClipFiles(const fs::path& assetsRoot, const char* figure) {
    std::vector<fs::path> files;
    std::error_code ec;
    const fs::path folder = fs::path("looks") / "animations" / figure;
    // The error_code forms keep a missing folder from throwing: the loop ends at once, the list is
    // empty, and the check of needed clips reports what is absent.
    for (fs::directory_iterator it(assetsRoot / folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") files.push_back(folder / it->path().filename());
    // Directory order is unspecified; sorting gives the problem lines the same order on every run.
    std::sort(files.begin(), files.end());
    return files;
}

void ReadFigure(const fs::path& assetsRoot, const char* figure, const std::vector<std::string>& needed,
                std::map<std::string, engine::ClipRef>& out, std::vector<std::string>& problems) {
    for (const fs::path& file : ClipFiles(assetsRoot, figure)) {
        const std::string name = file.generic_string();
        std::string why;
        std::optional<std::string> text = engine::ReadTextFile(assetsRoot / file, why);
        if (!text) {
            problems.push_back(name + ": cannot be read: " + why);
            continue;
        }
        std::shared_ptr<engine::AnimationClip> clip = engine::ClipFromJson(*text, name, &why);
        if (!clip) {
            problems.push_back(name + ": " + why);
        } else if (clip->name() != file.stem().string()) {
            // The map is keyed by the clip's own name, so run.json must hold a clip named "run";
            // otherwise two files could claim one key.
            problems.push_back(name + ": name: expected \"" + file.stem().string() + "\", the file's name");
        } else {
            out[clip->name()] = std::move(clip);
        }
    }
    // A needed clip whose file was refused above gets a second line here, unless the map already
    // held it.
    for (const std::string& clip : needed)
        if (!out.count(clip))
            problems.push_back("looks/animations/" + std::string(figure) + ": no clip \"" + clip + "\" (" + clip +
                               ".json)");
}

}  // namespace

const std::vector<std::string>& AnimationLooks::WarriorClips() {
    static const std::vector<std::string> names = {
        "idle",      "defend",    "defendLeft", "defendRight", "180",        "run",
        "runFinish", "yubei",     "diudun",     "diuDunDaiJi", "daiji",      "leftDie1",
        "leftDie2",  "rightDie1", "rightDie2",  "behindDie1",  "behindDie2", "Hurted"};
    return names;
}

const std::vector<std::string>& AnimationLooks::EnemyClips() {
    static const std::vector<std::string> names = {"idle", "attack",    "chaoFeng", "diRenRun",
                                                   "die",  "EnemyDead", "shoot"};
    return names;
}

const std::vector<std::string>& AnimationLooks::LoadingClips() {
    static const std::vector<std::string> names = {"Idle", "Fly"};
    return names;
}

void AnimationLooks::Read(const fs::path& assetsRoot, std::vector<std::string>& problems) {
    ReadFigure(assetsRoot, "warrior", WarriorClips(), warrior, problems);
    ReadFigure(assetsRoot, "enemy", EnemyClips(), enemy, problems);
    ReadFigure(assetsRoot, "loading", LoadingClips(), loading, problems);
}
