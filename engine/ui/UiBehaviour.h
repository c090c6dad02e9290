#pragma once
// Base of the components that take the pointer (buttons, toggles, scroll views, and
// any game component that wants taps or drags on its rectangle). The event system
// sends each event to the nearest component up the tree from the element under the
// pointer that handles that kind of event, so a button inside a scroll view takes
// presses and clicks while the scroll view takes drags.
//
// Positions in events are canvas pixels. Derived classes use UiEnable/UiDisable in
// place of OnEnable/OnDisable, which keep the event system informed.
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponent.h"

namespace engine::ui {

class UiSystem;

/// The kinds of pointer event a behaviour handles (bits).
enum UiEventKind : unsigned {
    kPointerDown = 1u,
    kPointerUp = 2u,
    kPointerClick = 4u,
    kDrag = 8u,  ///< begin drag, drag and end drag
};

struct PointerEvent {
    int pointerId = -1;        ///< finger id, or -1 for the mouse
    Vec2 position{0.f};        ///< canvas pixels
    Vec2 delta{0.f};           ///< canvas pixels moved since the last frame
    Vec2 pressPosition{0.f};   ///< where the pointer went down, canvas pixels
    Vec2 screenPosition{0.f};  ///< window pixels, y up
};

class UiBehaviour : public UiComponent {
public:
    UiBehaviour() : UiComponent(kBehaviourKind) {}
    ~UiBehaviour() override;

    virtual void OnPointerDown(const PointerEvent&) {}
    /// After a down, when the pointer lifts, or when a drag of another element takes it over.
    virtual void OnPointerUp(const PointerEvent&) {}
    /// Down on this element and up over it again by one pointer, whose drag no drag handler took.
    virtual void OnPointerClick(const PointerEvent&) {}
    /// To the drag handler when a pointer goes down over it (a drag may follow).
    virtual void OnPotentialDrag(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    /// Every frame after the pointer events, in real seconds (for those that asked with WantTicks).
    virtual void UiTick(float /*unscaledDt*/) {}
    /// The event system turns the pressed look on while a pointer that pressed this element is over it.
    virtual void OnPressedLook(bool /*pressed*/) {}

    unsigned handledEvents() const { return handles_; }
    bool ticks() const { return ticks_; }
    RectTransform& rectTransform() const { return RectOf(node()); }
    /// The interface service of this world, or nullptr when there is none.
    UiSystem* uiSystem() const { return system_; }

    void OnEnable() final;
    void OnDisable() final;

protected:
    void HandleEvents(unsigned mask) { handles_ = mask; }
    void WantTicks() { ticks_ = true; }
    virtual void UiEnable() {}
    virtual void UiDisable() {}

private:
    friend class UiSystem;
    UiSystem* system_ = nullptr;
    unsigned handles_ = 0;
    bool ticks_ = false;
};

}  // namespace engine::ui
