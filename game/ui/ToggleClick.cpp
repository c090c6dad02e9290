/*
 * Shows a toggle's value as a background picture and a caption colour: Start looks up the toggle
 * on its own node and applies the look once, and ToggleOnClick applies it again whenever it is
 * called.
 */
#include "game/ui/ToggleClick.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiStyle.h"
#include "game/ui/Label.h"
#include "game/ui/Picture.h"

void ToggleClick::Start() {
    toggle = node().GetComponent<engine::ui::Toggle>();
    ToggleOnClick();
}

void ToggleClick::ToggleOnClick() {
    if (!toggle) toggle = node().GetComponent<engine::ui::Toggle>();  // a change may come before the first frame
    if (!toggle) return;
    const bool on = toggle->isOn();
    if (background) background->SetPicture(on ? isOnBg : isOffBg);
    const size_t which = on ? 0 : 1;
    if (!labelText || which >= labelTextColors.size()) return;
    // Parsed into a copy, so a refused text leaves the caption's colour as it was.
    engine::Vec4 color = labelText->color;
    if (engine::ui::ParseHtmlColor(labelTextColors[which], color)) {
        labelText->color = color;
    } else if (!warned_) {
        warned_ = true;
        engine::LogError("ToggleClick '", node().name, "': '", labelTextColors[which], "' is no #RRGGBB colour");
    }
}
