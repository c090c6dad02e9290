#include "game/economy/Pagination.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/G.h"
#include "game/economy/Dot.h"

namespace {

constexpr float kScrollSeconds = 0.3f;
// A drag let go this fast (canvas pixels per second) goes on to the next page in its direction.
constexpr float kFlickSpeed = 900.f;

}  // namespace

void Pagination::SetPageCount(int count) {
    pageCount = std::max(1, count);
    startX = -gap * float(pageCount - 1) / 2.f;
    MakeDots();
}

void Pagination::MakeDots() {
    dots.clear();
    G::CleanContentContainer(&node());
    for (int i = 0; i < pageCount; ++i) {
        engine::Node* n = world().Instantiate(dotPrefab, &node());
        Dot* dot = n ? n->GetComponent<Dot>() : nullptr;
        if (!dot) {
            engine::LogError("shop: the page dot template '", dotPrefab, "' makes no Dot");
            break;
        }
        n->name = std::string(engine::Templates::NameOf(dotPrefab)) + "_" + std::to_string(i);
        engine::ui::RectOf(*n).anchoredPosition = engine::Vec2(startX + gap * float(i), 0.f);
        dot->dotIndex = i;
        dot->parent = this;
        dots.push_back(dot);
    }
    if (!dots.empty() && dots.front()) dots.front()->Select();
}

void Pagination::DeselectOthers(Dot* selectedDot) {
    for (const engine::Ref<Dot>& dot : dots)
        if (dot && dot.get() != selectedDot) dot->Deselect();
}

void Pagination::SelectDot(int pageIdx) {
    if (dots.empty()) return;
    pageIdx = std::clamp(pageIdx, 0, static_cast<int>(dots.size()) - 1);
    curPage = pageIdx;
    if (Dot* dot = dots[pageIdx].get()) dot->Select();
}

void Pagination::GoToPage(int pageIdx) {
    curPage = pageIdx;
    // One page has no other to scroll to: it stays at the start.
    const float target = pageCount > 1 ? (1.f / float(pageCount - 1)) * float(pageIdx) : 0.f;
    engine::Trace& trace = world().trace();
    if (trace.on()) trace.Record("shop", {{"action", "page"}, {"page", pageIdx}, {"pages", pageCount}});
    StartRoutine(GoToPageAnimated(target));
}

engine::ui::ScrollRect* Pagination::Scroll() const {
    engine::Node* viewport = container ? container->node().parent() : nullptr;
    engine::Node* view = viewport ? viewport->parent() : nullptr;
    return view ? view->GetComponent<engine::ui::ScrollRect>() : nullptr;
}

engine::Routine Pagination::GoToPageAnimated(float targetX) {
    engine::ui::ScrollRect* scroll = Scroll();
    if (!scroll) co_return;
    engine::Ref<engine::ui::ScrollRect> view = scroll;
    scroll->StopMovement();
    float timer = 0.f;
    const float origin = scroll->horizontalNormalizedPosition();
    while (timer < kScrollSeconds) {
        co_await engine::EndOfFrame();
        if (!view) co_return;
        timer += time().deltaTime();
        view->SetHorizontalNormalizedPosition(origin + (targetX - origin) * std::min(1.f, timer / kScrollSeconds));
    }
}

void Pagination::Update() {
    engine::ui::ScrollRect* scroll = Scroll();
    if (!scroll) return;
    if (scroll->dragging()) {
        if (!dragging_) {
            StopAllRoutines();  // the finger takes the grid from a scroll under way
            dragFrom_ = curPage;
        }
        dragging_ = true;
    } else if (dragging_) {
        dragging_ = false;
        SnapToNearestPage(*scroll);
    }
}

// A drag let go rests on the nearest page, or the next one when it was flicked, and selects its dot.
void Pagination::SnapToNearestPage(engine::ui::ScrollRect& scroll) {
    int page = engine::ui::ScrollRect::NearestPage(scroll.horizontalNormalizedPosition(), pageCount);
    const float speed = scroll.velocity().x;  // content moving left shows the pages to the right
    if (std::abs(speed) > kFlickSpeed && page == dragFrom_)
        page = std::clamp(dragFrom_ + (speed < 0.f ? 1 : -1), 0, pageCount - 1);
    scroll.StopMovement();
    if (page >= 0 && page < static_cast<int>(dots.size()) && dots[page] && dots[page]->isOn)
        GoToPage(page);  // the page's dot is already on: only the scroll back
    else
        SelectDot(page);
}
