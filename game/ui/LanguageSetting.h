#pragma once
// A button that chooses one fixed language: it stores the code, empties the loaded language table and
// reloads the play scene, whose screens then look their captions up in the new language (the level is
// kept: it is stored apart).
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace engine {
class World;
}

class LanguageSetting : public engine::Component {
public:
    std::string languageCode = "en";

    /// Chooses languageCode (the button's click action).
    void SetLanguage();
    /// The same as SetLanguage: chooses languageCode, whatever `langCode` says.
    void SetLanguage_(const std::string& langCode);

    /// The change itself, shared with the drop-down: store "Language", L::Reset, load "PlayScene". Traced
    /// as a "setting" event.
    static void Choose(engine::World& world, std::string_view langCode);
};
