#pragma once
// One page dot: selected (its page in view) or not. Tapping it scrolls the grid to its page.
#include "engine/scene/Component.h"
#include "game/ui/Sprite.h"

namespace engine::ui {
class Image;
}
class Pagination;

class Dot : public engine::Component {
public:
    Sprite selected;                    ///< the look of the dot of the page in view
    Sprite normal;                      ///< the look of the others
    engine::Ref<engine::ui::Image> bg;  ///< shows one of them
    engine::Ref<Pagination> parent;
    int dotIndex = 0;  ///< its page
    bool isOn = false;

    /// The click action: unless already selected, selects this dot alone and scrolls to its page.
    void Select();
    void Deselect();
};
