#include "game/looks/Looks.h"

#include <memory>

#include "engine/log/Log.h"
#include "engine/log/Printable.h"
#include "engine/res/Resources.h"
#include "engine/res/TextFile.h"
#include "engine/scene/World.h"
#include "game/data/StrictJson.h"
#include "game/looks/LookReader.h"

namespace {

namespace fs = std::filesystem;

unsigned generation = 0;

std::unique_ptr<Looks>& Current() {
    static std::unique_ptr<Looks> current;
    return current;
}

// The text of one look file, parsed strictly (a key given twice is refused).
bool ReadJson(const fs::path& root, const std::string& name, nlohmann::json& out, std::vector<std::string>& problems) {
    std::string why;
    std::optional<std::string> text = engine::ReadTextFile(root / name, why);
    if (!text) {
        problems.push_back(name + ": cannot be read: " + why);
        return false;
    }
    std::vector<std::string> found;
    const bool parsed = StrictJson::Parse(*text, out, found);
    for (const std::string& p : found) problems.push_back(name + ": " + p);
    return parsed && found.empty();
}

template <class T>
void ReadRecord(const fs::path& root, const std::string& name, T& record, std::vector<std::string>& problems) {
    nlohmann::json j;
    if (!ReadJson(root, name, j, problems)) return;
    LookReader(name, problems).Read(j, record);
}

}  // namespace

template <class F>
void Looks::EachFile(F&& f) {
    f("looks/stage.json", stage);
    f("looks/hud.json", hud);
    f("looks/screens.json", screens);
    f("looks/settings.json", settings);
    f("looks/luckdraw.json", luckDraw);
    f("looks/shop.json", shop);
    f("looks/particles.json", particles);
    f("looks/wardrobe.json", wardrobe);
    f("looks/enemies.json", enemies);
}

bool Looks::Read(const fs::path& assetsRoot, std::vector<std::string>& problems) {
    const size_t before = problems.size();
    EachFile([&](const char* file, auto& record) { ReadRecord(assetsRoot, file, record, problems); });
    animations.Read(assetsRoot, problems);
    return problems.size() == before;
}

const Looks& Looks::Get() {
    std::unique_ptr<Looks>& current = Current();
    if (!current) {
        current = std::make_unique<Looks>();
        ++generation;
        std::vector<std::string> problems;
        const engine::World* world = engine::World::current();
        const fs::path root =
            world && world->resources() ? world->resources()->root() : engine::Resources::DefaultRoot();
        if (!current->Read(root, problems))
            for (const std::string& p : problems) engine::LogError(engine::Printable(p));
    }
    return *current;
}

bool Looks::Load(const fs::path& assetsRoot, std::vector<std::string>& problems) {
    auto fresh = std::make_unique<Looks>();
    if (!fresh->Read(assetsRoot, problems)) return false;
    Current() = std::move(fresh);
    ++generation;
    return true;
}

unsigned Looks::Generation() {
    Get();
    return generation;
}

std::vector<std::string> Looks::Check(const fs::path& assetsRoot) {
    Looks probe;
    std::vector<std::string> problems;
    probe.Read(assetsRoot, problems);
    return problems;
}
