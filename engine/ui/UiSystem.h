#pragma once
// The user-interface service: fits the canvases to the window, lays them out, sends
// the pointer's events to the controls and draws every canvas.
//
// Canvas scaling ("fit inside"). The interface is designed on a 1080 x 1920 reference
// canvas. The scale is min(window width / 1080, window height / 1920), and the canvas
// is the window divided by that scale: the reference area always fits whole, centred,
// and the window's spare length goes to the canvas's longer side. A 9:19.5 phone gets a
// taller canvas (1080 x 2340), a 3:4 tablet a wider one (1440 x 1920): elements anchored
// to the edges follow the edges, content anchored to the centre stays inside the
// reference area, and nothing is cut off at either shape.
//
// Coordinates. Input comes in window pixels with y up (engine::Input); the layout works
// in canvas pixels with y up (a node's position() is its pivot in canvas pixels); the
// painter receives window pixels, so text and corners are drawn at the window's own
// resolution (canvas pixels x scaleFactor()).
//
// The frame. In LateUpdate (after the game's Update): pointer events for every finger
// and the mouse, then the ticks of the controls that move by themselves (scroll
// inertia) on real time, then the layout, which also brings the controls' pressed and
// disabled looks in line. Draw is called by the renderer after the 3D view. Events
// and motion run on real time, so the interface keeps working at time scale 0.
//
// Pointer rules. The element hit is the last drawn (topmost) active graphic with
// raycastTarget on, inside its masks, in a subtree whose group opacity is above 0 and
// that blocks raycasts; an image with colour alpha 0 still catches the pointer (an
// invisible hit area). Each event goes to the nearest handler up the tree from that
// element. A press on a control clicks it when the same pointer is released over it
// again, however far it moved on the way (a swipe across a full-screen control is its
// click too), unless a drag handler above it took the drag: past dragThreshold canvas
// pixels a drag inside a scroll view scrolls it and cancels the click. A release over
// another control clicks neither. The pressed look shows while the pointer is over the
// control it pressed.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Service.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiPainter.h"

namespace engine {
class World;
class Node;
}  // namespace engine

namespace engine::ui {

class Canvas;

class UiSystem : public Service {
public:
    static constexpr Vec2 kReferenceSize{1080.f, 1920.f};

    /// Joins the world's services and answers world.input().IsPointerOverUi().
    explicit UiSystem(World& world);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // [SECTION] window and canvas
    /// The window's size in pixels; the program calls it every frame (headless: 1080 x 1920).
    void SetScreenSize(int width, int height);
    Vec2 screenSize() const { return screen_; }
    /// Window pixels per canvas pixel.
    float scaleFactor() const { return scale_; }
    /// The canvas in canvas pixels (at least 1080 x 1920).
    Vec2 canvasSize() const { return screen_ / scale_; }
    Vec2 ScreenToCanvas(Vec2 screen) const { return screen / scale_; }
    Vec2 CanvasToScreen(Vec2 canvas) const { return canvas * scale_; }

    // [SECTION] pictures
    /// Loads a picture by resource path; installed by the renderer. Unset, every picture is empty.
    std::function<UiPicture(std::string_view path)> loadPicture;
    UiPicture LoadPicture(std::string_view path) const;

    // [SECTION] pointer
    /// Whether the pointer (finger id, or -1 for the mouse) is over an interface element now.
    bool IsPointerOverUi(int pointerId = -1) const;
    /// The topmost element under a window point that takes the pointer, or nullptr.
    Node* Raycast(Vec2 screenPoint) const;
    /// Pointer travel (canvas pixels) before a press becomes a drag.
    float dragThreshold = 20.f;

    // [SECTION] frame
    /// Brings every canvas's rectangles and node positions up to date.
    void Layout();
    /// Draws every canvas, back to front.
    void Draw(UiPainter& painter);
    void LateUpdate(float dt, float unscaledDt) override;
    void BeforeSceneUnload() override;

    // [SECTION] registration, done by the components themselves
    void Register(Canvas* c);
    void Unregister(Canvas* c);
    void Register(UiBehaviour* b);
    void Unregister(UiBehaviour* b);

private:
    struct Pointer {
        int id = -1;
        bool seen = false;  // reported by input this frame
        Vec2 position{0.f}, pressPosition{0.f}, screen{0.f};
        UiBehaviour* press = nullptr;  // took the down; gets the up
        UiBehaviour* click = nullptr;  // took the down and would be clicked by a release over it
        bool overClick = false;        // the pointer is over `click` now
        UiBehaviour* drag = nullptr;   // takes a drag
        bool dragging = false;
    };
    struct NodeState;

    void SortCanvases();
    void ProcessPointers();
    void PointerDown(int id, Vec2 screen);
    void PointerMove(int id, Vec2 screen);
    void PointerUp(int id, Vec2 screen, bool canceled);
    Pointer* FindPointer(int id);
    PointerEvent EventOf(const Pointer& p, Vec2 delta) const;
    void UpdatePressedLooks();
    void TickBehaviours(float unscaledDt);
    UiBehaviour* HandlerFor(Node* hit, unsigned kind) const;
    Node* RaycastCanvas(Vec2 canvasPoint) const;

    NodeState RootState(const Canvas& c) const;
    NodeState Enter(const NodeState& parent, Node& n, bool forDraw) const;
    Node* HitNode(const NodeState& parent, Node& n, Vec2 p) const;
    void LayoutNode(const NodeState& parent, Node& n) const;
    void DrawNode(const NodeState& parent, Node& n, UiPainter& painter);

    World& world_;
    Vec2 screen_{kReferenceSize};
    float scale_ = 1.f;
    std::vector<Canvas*> canvases_;
    std::vector<UiBehaviour*> behaviours_;
    std::vector<Pointer> pointers_;
    std::vector<UiBehaviour*> pressedLooks_, pressedNow_;
    int ticking_ = 0;  // > 0 while behaviours_ is walked
    bool behavioursDirty_ = false;
};

}  // namespace engine::ui
