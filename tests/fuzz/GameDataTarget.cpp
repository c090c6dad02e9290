/*
 * Takes one input through parsing, set-up and checking in that order; a refusal must leave at
 * least one problem, while problems found in data that parsed are an ordinary result.
 */
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/Templates.h"
#include "game/content/GameContent.h"
#include "game/data/GameDataCheck.h"
#include "game/data/GameDataReader.h"
#include "tests/fuzz/FuzzTargets.h"

namespace fuzz {

void QuietLog() { engine::Log::SetEcho(false); }

int GameData(const uint8_t* data, size_t size) {
    // The enemy types the game's own templates give, as --validate checks against.
    static const std::set<int> enemyTypes = [] {
        // Runs on the first input alone; later ones reuse the set, which does not depend on their
        // bytes.
        engine::Templates templates;
        GameContent::RegisterTemplates(templates);
        return GameContent::EnemyTypes(templates);
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ::GameData gd;
    std::vector<std::string> problems;
    if (!GameDataReader::Parse(text, gd, problems)) {
        Expect(!problems.empty(), "game data that cannot be used says why");
        return 0;
    }
    // The view carries its length, so this search also sees bytes after a NUL.
    Expect(text.find('\0') == std::string_view::npos, "game data holding a NUL byte is refused");
    gd.Init();
    GameDataCheck::Check(gd, &enemyTypes, problems);
    return 0;
}

}  // namespace fuzz
