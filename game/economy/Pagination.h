#pragma once
// The page dots under a shop grid, and the grid's scrolling from page to page. The grid's content
// (`container`) sits in a viewport whose parent carries the scroll view; page p of n is at the scroll view's
// normalised position p / (n - 1) (0 for a single page). A dot's tap, the shop's SelectDot and a drag of
// the grid let go by the finger (which snaps to the nearest page) all end in GoToPage, a 0.3 s scroll.
//
// Trace: "shop" {"action":"page","page":p,"pages":n} each time a page is scrolled to.
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine::ui {
class RectTransform;
class ScrollRect;
}  // namespace engine::ui
class Dot;

class Pagination : public engine::Component {
public:
    std::string dotPrefab;                             ///< template path of one dot (scene)
    engine::Ref<engine::ui::RectTransform> container;  ///< the content of the grid in view; set by the shop
    float pageWidth = 582.f;                           ///< one page of the content, in its own units
    int curPage = 0;                                   ///< the page selected last, from 0
    std::vector<engine::Ref<Dot>> dots;                ///< in page order
    int pageCount = 2;
    float startX = 0.f;  ///< anchored x of the first dot
    float gap = 60.f;    ///< between neighbouring dots

    /// At least one page: rebuilds the dots centred on the row, selects dot 0 (and so scrolls to page 0).
    void SetPageCount(int count);
    void MakeDots();
    void DeselectOthers(Dot* selectedDot);
    /// Selects the dot of `pageIdx`, clamped to the dots there are.
    void SelectDot(int pageIdx);
    /// Scrolls to page `pageIdx` over 0.3 s.
    void GoToPage(int pageIdx);
    /// The scroll: from where the view is to `targetX` (0..1) over 0.3 s of game time, landing exactly on it.
    engine::Routine GoToPageAnimated(float targetX);
    /// The scroll view of `container` (its grandparent's), or nullptr.
    engine::ui::ScrollRect* Scroll() const;

    void Update() override;

private:
    void SnapToNearestPage(engine::ui::ScrollRect& scroll);
    bool dragging_ = false;  // the finger held the grid last frame
    int dragFrom_ = 0;       // the page in view when the finger took it
};
