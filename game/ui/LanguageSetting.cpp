#include "game/ui/LanguageSetting.h"

#include "engine/scene/World.h"
#include "engine/trace/Trace.h"
#include "game/core/Scenes.h"
#include "game/data/Prefs.h"
#include "game/data/StoredKeys.h"
#include "game/ui/L.h"

void LanguageSetting::SetLanguage() { Choose(world(), languageCode); }

// Its argument is ignored: a button chooses the one language it was laid out with.
void LanguageSetting::SetLanguage_(const std::string& /*langCode*/) { Choose(world(), languageCode); }

void LanguageSetting::Choose(engine::World& world, std::string_view langCode) {
    Prefs::Set(StoredKeys::Language, langCode);
    // L::_ loads a table only when none is held, so without this the old language would survive
    // the reload.
    L::Reset();
    if (world.trace().on()) world.trace().Record("setting", {{"setting", "Language"}, {"value", langCode}});
    world.LoadScene(Scenes::PLAY_SCENE);
}
