/*
 * Compares the files' times and sizes with the last ones seen and, on a difference, reads
 * everything again and reloads the active scene. Start takes the first stamps; Update counts down
 * and calls Poll, which can also be called directly. Any problem ends Poll before the scene is
 * reloaded, with the first one shown and the full list left to the caller.
 */
#include "game/looks/LookWatch.h"

#include <system_error>

#include "engine/log/Log.h"
#include "engine/log/Printable.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/data/DataManager.h"
#include "game/data/GameData.h"
#include "game/data/GameDataReader.h"
#include "game/looks/Looks.h"
#include "game/ui/L.h"
#include "game/ui/ToastManager.h"

namespace fs = std::filesystem;

namespace {
// How long a problem stays on screen.
constexpr float kProblemSeconds = 6.f;
}  // namespace

void LookWatch::Start() {
    // The node has to outlive the scene load that Poll asks for, or watching would end with the
    // first change.
    node().DontDestroyOnLoad();
    stamps_ = Look();
}

void LookWatch::Update() {
    untilPoll_ -= time().unscaledDeltaTime();
    if (untilPoll_ > 0.f) return;
    untilPoll_ = kPollSeconds;
    Poll();
}

LookWatch::Stamps LookWatch::Look() const {
    Stamps stamps;
    std::error_code ec;
    auto stamp = [&](const fs::path& file) {
        const auto time = fs::last_write_time(file, ec);
        // A file that cannot be examined gets no stamp, so one that vanishes changes the map just
        // as an edited one does.
        if (ec) return;
        const auto size = fs::file_size(file, ec);
        if (!ec) stamps[file] = {time, size};
    };
    for (const char* folder : {"looks", "data"}) {
        for (fs::recursive_directory_iterator it(assets / folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file(ec)) stamp(it->path());
    }
    stamp(dataFile.empty() ? assets / "game_data.json" : dataFile);
    return stamps;
}

bool LookWatch::Poll(std::vector<std::string>* problems) {
    Stamps now = Look();
    if (now == stamps_) return false;
    // Stored before anything is read, so a broken file is reported once and not at every poll;
    // saving it again changes its stamp and starts another try.
    stamps_ = std::move(now);
    std::vector<std::string> found;
    Looks::Load(assets, found);  // keeps the looks in use unless every file reads
    std::string why;
    if (auto text = DataManager::GetInstance().ReadText("game_data", &why, world().resources())) {
        // The probe is thrown away: this parse only finds problems before the scene is loaded.
        GameData probe;
        std::vector<std::string> dataProblems;
        GameDataReader::Parse(*text, probe, dataProblems);
        for (const std::string& p : dataProblems) found.push_back("game_data: " + p);
    } else {
        found.push_back("game_data: " + why);
    }
    if (problems) *problems = found;
    if (!found.empty()) {
        engine::LogUserWarning("not reloaded: ", engine::Printable(found.front()));
        ToastManager::Show(found.front(), kProblemSeconds);
        return false;
    }
    L::Reset();  // the language table is read again at its next lookup
    engine::LogInfo("reloaded the looks and the game data: loading ", world().activeScene(), " again");
    world().LoadScene(world().activeScene());
    return true;
}
