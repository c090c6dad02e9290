#include "game/content/ToastBuilder.h"

#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "game/content/UiKit.h"
#include "game/ui/Label.h"
#include "game/ui/Picture.h"
#include "game/ui/Toast.h"
#include "game/ui/UiPalette.h"

namespace {

using uikit::LabelStyle;
using uikit::Placement;

// [SECTION] looks: canvas pixels on the 1080 x 1920 reference, a little above the middle
const Placement kToast = Placement::Center({0.f, 60.f}, {860.f, 128.f});
const engine::Vec4 kToastColor = engine::ui::Rgb(0x1B2A41, 0.85f);
constexpr float kToastText = 52.f;

}  // namespace

Toast* ToastBuilder::Build(engine::Node* canvas) {
    auto* toast = uikit::Add<Toast>(canvas, "Toast", kToast, false);
    if (!toast) return nullptr;
    engine::Node* n = &toast->node();
    auto* pill = n->AddComponent<Picture>();
    pill->color = kToastColor;
    pill->cornerRadius = 0.5f * kToast.size.y;
    pill->raycastTarget = false;
    toast->cg = n->AddComponent<engine::ui::CanvasGroup>();
    toast->cg->alpha = 0.f;  // faded out while waiting; a toast fades it in
    toast->cg->blocksRaycasts = false;
    toast->cg->interactable = false;
    toast->toastText = uikit::Text(n, "ToastText", "", Placement::Fill(32.f, 0.f, 32.f, 0.f),
                                   LabelStyle{kToastText, palette::kWhite, false});
    return toast;
}
