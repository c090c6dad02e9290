#pragma once
// The toast element under "Canvas": a short message shown for a while. Every toast shown is recorded
// in the trace ("toast").
#include <string>

#include "engine/scene/Component.h"

class Label;

class Toast : public engine::Component {
public:
    float fadeDuration = 0.2f;     ///< seconds of each fade
    engine::Ref<Label> toastText;  ///< scene

    /// Shows `text` for `duration` seconds between a fade in and a fade out (game time).
    void ShowToast(const std::string& text, float duration = 1.0f);

private:
    engine::Routine Display(float duration);
};
