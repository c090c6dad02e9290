/*
 * Holds the one set of looks in use and replaces it only as a whole. Get makes the set at first
 * use; Load builds another aside and swaps it in only if reading it gave no problem. ReadAhead can
 * do that reading earlier, and the next Load of the same folder takes the result. The generation
 * rises whenever a set is made or swapped in, so code that built something from the looks can tell
 * that they have changed.
 */
#include "game/looks/Looks.h"

#include <memory>
#include <mutex>

#include "engine/log/Log.h"
#include "engine/log/Printable.h"
#include "engine/res/Resources.h"
#include "engine/res/TextFile.h"
#include "engine/scene/World.h"
#include "game/data/StrictJson.h"
#include "game/looks/LookReader.h"

namespace {

namespace fs = std::filesystem;

// 0 until the first set exists.
unsigned generation = 0;

std::unique_ptr<Looks>& Current() {
    static std::unique_ptr<Looks> current;
    return current;
}

// What ReadAhead read, until a Load of its folder takes it.
struct ReadEarlier {
    // Held by ReadAhead while it stores the fields below and by Load while it takes them.
    std::mutex mutex;
    fs::path root;
    std::unique_ptr<Looks> looks;  // null: nothing waits to be taken
    std::vector<std::string> problems;
    bool usable = false;
};

ReadEarlier& Earlier() {
    static ReadEarlier earlier;
    return earlier;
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
    // Any problem found refuses the file, even if the text could be parsed.
    return parsed && found.empty();
}

template <class T>
void ReadRecord(const fs::path& root, const std::string& name, T& record, std::vector<std::string>& problems) {
    nlohmann::json j;
    if (!ReadJson(root, name, j, problems)) return;
    LookReader(name, problems).Read(j, record);
}

}  // namespace

// The callback has to be generic, since the records differ in type. A look file that is not listed
// here is neither read nor checked.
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
    // The caller's list may already hold lines, so success means that this call added none.
    const size_t before = problems.size();
    EachFile([&](const char* file, auto& record) { ReadRecord(assetsRoot, file, record, problems); });
    animations.Read(assetsRoot, problems);
    return problems.size() == before;
}

const Looks& Looks::Get() {
    std::unique_ptr<Looks>& current = Current();
    if (!current) {
        // The set is kept even when reading it fails: fields that could not be read stay at their
        // defaults, and later calls do not read the files again.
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

void Looks::ReadAhead(const fs::path& assetsRoot) {
    // Reading is done before the lock is taken, so a Load meanwhile is not held up; it finds
    // nothing waiting for it and reads the files itself.
    auto looks = std::make_unique<Looks>();
    std::vector<std::string> problems;
    const bool usable = looks->Read(assetsRoot, problems);
    ReadEarlier& earlier = Earlier();
    std::lock_guard lock(earlier.mutex);
    earlier.root = assetsRoot;
    earlier.looks = std::move(looks);
    earlier.problems = std::move(problems);
    earlier.usable = usable;
}

bool Looks::Load(const fs::path& assetsRoot, std::vector<std::string>& problems) {
    std::unique_ptr<Looks> fresh;
    bool usable = false;
    {
        ReadEarlier& earlier = Earlier();
        std::lock_guard lock(earlier.mutex);
        if (earlier.looks && earlier.root == assetsRoot) {
            // The move leaves earlier.looks null, so a result is taken once. The next Load reads
            // the files afresh, which hot reload depends on.
            fresh = std::move(earlier.looks);
            problems.insert(problems.end(), earlier.problems.begin(), earlier.problems.end());
            usable = earlier.usable;
        }
    }
    if (!fresh) {
        fresh = std::make_unique<Looks>();
        usable = fresh->Read(assetsRoot, problems);
    }
    if (!usable) return false;
    // Destroys the old set: a reference from an earlier Get must not be used after a successful
    // Load.
    Current() = std::move(fresh);
    ++generation;
    return true;
}

unsigned Looks::Generation() {
    // Makes sure that a set exists, so the first answer is already 1 and not 0.
    Get();
    return generation;
}

std::vector<std::string> Looks::Check(const fs::path& assetsRoot) {
    // A record of its own, so checking a folder changes neither the set in use nor the generation.
    Looks probe;
    std::vector<std::string> problems;
    probe.Read(assetsRoot, problems);
    return problems;
}
