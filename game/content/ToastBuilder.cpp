/*
 * Builds the scene's toast as one element: a pill-shaped background, a group opacity and a line of
 * text, sized and coloured by the toast look. It starts inactive, fully transparent and with empty
 * text, so it shows nothing until the returned Toast is put to use through its `cg` and
 * `toastText`.
 */
#include "game/content/ToastBuilder.h"

#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "game/content/UiKit.h"
#include "game/looks/Looks.h"
#include "game/ui/Label.h"
#include "game/ui/Picture.h"
#include "game/ui/Toast.h"
#include "game/ui/UiPalette.h"

namespace {

using uikit::LabelStyle;
using uikit::Placement;

// The look: the toast of assets/looks/screens.json.
const ToastLook& Look() { return Looks::Get().screens.toast; }

}  // namespace

Toast* ToastBuilder::Build(engine::Node* canvas) {
    auto* toast = uikit::Add<Toast>(canvas, "Toast", Look().place, false);
    if (!toast) return nullptr;
    engine::Node* n = &toast->node();
    auto* pill = n->AddComponent<Picture>();
    pill->color = Look().color;
    // Half the height rounds the ends fully: a pill 80 high gets a radius of 40.
    pill->cornerRadius = 0.5f * Look().place.size.y;
    pill->raycastTarget = false;
    toast->cg = n->AddComponent<engine::ui::CanvasGroup>();
    toast->cg->alpha = 0.f;  // faded out while waiting; a toast fades it in
    // Neither the pill nor the group takes taps, so the controls beneath a shown toast stay
    // usable.
    toast->cg->blocksRaycasts = false;
    toast->cg->interactable = false;
    toast->toastText = uikit::Text(n, "ToastText", "", Placement::Fill(Look().textInset, 0.f, Look().textInset, 0.f),
                                   LabelStyle{Look().textSize, palette::kWhite, false});
    return toast;
}
