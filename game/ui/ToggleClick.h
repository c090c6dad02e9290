#pragma once
// Gives a toggle control one look while on and another while off: the background picture and the
// caption's colour ("#RRGGBB" texts, [0] on, [1] off). Bound to the toggle's value change.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Label;
class Picture;
namespace engine::ui {
class Toggle;
}

class ToggleClick : public engine::Component {
public:
    engine::Ref<Picture> background;
    engine::Ref<Label> labelText;
    std::string isOnBg;   ///< picture path while on
    std::string isOffBg;  ///< picture path while off
    std::vector<std::string> labelTextColors{"#57ABEB", "#CBE8FF"};
    engine::Ref<engine::ui::Toggle> toggle;  ///< the toggle on the same node, found when first shown

    /// Brings the look in line with the toggle's value.
    void ToggleOnClick();

    void Start() override;

private:
    bool warned_ = false;
};
