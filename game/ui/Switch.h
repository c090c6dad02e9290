#pragma once
// An on/off switch drawn with one of two pictures. Its click action is Toggle (the settings panel adds its
// own beside it, which stores the setting).
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Picture;

class Switch : public engine::Component {
public:
    std::string spOn;   ///< picture path shown while on
    std::string spOff;  ///< picture path shown while off
    bool IsOn = true;
    engine::Ref<Picture> img;  ///< the picture on the switch's own node, found at creation

    /// Plays the tap sound, flips IsOn and shows the matching picture.
    void Toggle();

    void Awake() override;
};
