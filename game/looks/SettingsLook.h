#pragma once
// The settings panel's look (assets/looks/settings.json): canvas pixels on the 1080 x 1920 reference. The
// language buttons' card stands exactly on the settings card (opaque), so that neither shows round the
// other's edges, with its close button where the panel's own is.
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/UiBuilders.h"
#include "game/looks/LookReader.h"

struct SettingsLook {
    engine::ui::Placement card, title, close, toggle, dropdown, globe;
    float titleSize = 0.f;
    float rowWidth = 0.f, rowHeight = 0.f, rowTextSize = 0.f;
    std::vector<float> rowY = std::vector<float>(3);  ///< the sound's, the haptics' and the language's rows
    /// Right of a row's caption: the switch, or the globe and the drop-down ("LANGUAGE" is 331 px wide at 56).
    float switchRowInset = 0.f, languageRowInset = 0.f;
    std::vector<engine::ui::Placement> languageButtons = std::vector<engine::ui::Placement>(2);  ///< English, Chinese
    float languageTextSize = 0.f;
    engine::Vec4 accent{0.f}, glyph{0.f}, dropdownColor{0.f}, languageDim{0.f};
    template <class V>
    void Visit(V& v) {
        LOOK(card);
        LOOK(title);
        LOOK(titleSize);
        LOOK(close);
        LOOK(rowWidth);
        LOOK(rowHeight);
        v.Sized("rowY", rowY, 3);
        LOOK(rowTextSize);
        LOOK(toggle);
        LOOK(switchRowInset);
        LOOK(languageRowInset);
        LOOK(dropdown);
        LOOK(dropdownColor);
        LOOK(globe);
        LOOK(languageDim);
        v.Sized("languageButtons", languageButtons, 2);
        LOOK(languageTextSize);
        LOOK(accent);
        LOOK(glyph);
    }
};
