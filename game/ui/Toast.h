#pragma once
// The toast element under "Canvas": a short message that fades in, stays for a while and fades out, all on
// game time. Every toast shown is recorded in the trace ("toast": text, duration).
//
// Gotcha: the element goes inactive at the end of each display, which ends every display running on it. A
// second toast shown while one is visible replaces the text at once, but the first display's end still
// hides the element and cuts the second message short.
#include <string>

#include "engine/scene/Component.h"

class Label;
namespace engine::ui {
class CanvasGroup;
}

class Toast : public engine::Component {
public:
    float fadeDuration = 0.2f;              ///< seconds of each fade
    engine::ui::CanvasGroup* cg = nullptr;  ///< scene: fades the whole element
    Label* toastText = nullptr;             ///< scene: the message

    /// Activates the element and starts a display of `text`: a fade in, `duration` seconds held, a fade out.
    void ShowToast(const std::string& text, float duration = 1.0f);
    /// The display: sets the text, fades in, holds, fades out, restores the text's colour and goes inactive.
    engine::Routine showToastCOR(std::string text, float duration);
    /// The group's opacity from 0 to 1 (fadeIn) or 1 to 0 over `duration` seconds; ends exactly at the target.
    engine::Routine fadeInAndOut(bool fadeIn, float duration);
};
