#pragma once
// Input state of one frame: touches, the mouse and keys. A feeder (the SDL
// platform in the program, a script in tests) reports what happened since the
// last frame; World::Frame turns that into this frame's state first thing.
//
// Screen positions are pixels from the bottom-left corner of the window.
#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0.f};
    Vec2 deltaPosition{0.f};
};

/// Keys the game and its tools read.
enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    F1,
    F2,
    F3,
    F12,
    Backquote,
    Count
};
inline constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);

/// One frame's input as the game reads it: what recordings hold and replays give back.
struct InputFrame {
    float dt = 0.f;              ///< the frame time in seconds (used by the frame loop, not by Input)
    std::vector<Touch> touches;  ///< in the order Input lists them
    Vec2 mouse{0.f};
    std::array<bool, 3> buttons{};  ///< held this frame
    std::array<bool, kKeyCount> keysDown{}, keysHeld{}, keysUp{};
};

class Input {
public:
    // [SECTION] reading, for the game
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }
    Vec2 mousePosition() const { return mouse_; }
    /// Button 0 is the primary button.
    bool GetMouseButtonDown(int button) const {
        return Bit(button) && buttonsNow_[Bit(button) - 1] && !buttonsBefore_[Bit(button) - 1];
    }
    bool GetMouseButton(int button) const { return Bit(button) && buttonsNow_[Bit(button) - 1]; }
    bool GetMouseButtonUp(int button) const {
        return Bit(button) && !buttonsNow_[Bit(button) - 1] && buttonsBefore_[Bit(button) - 1];
    }
    /// A key outside the enumeration reads as never pressed.
    bool GetKeyDown(Key k) const { return Known(k) && keyDown_[Index(k)]; }
    bool GetKey(Key k) const { return Known(k) && keyHeld_[Index(k)]; }
    bool GetKeyUp(Key k) const { return Known(k) && keyUp_[Index(k)]; }
    /// Whether the pointer (a finger id, or -1 for the mouse) is over a user-interface element.
    bool IsPointerOverUi(int pointerId = -1) const { return pointerOverUi ? pointerOverUi(pointerId) : false; }
    /// Installed by the user-interface layer.
    std::function<bool(int pointerId)> pointerOverUi;

    // [SECTION] feeding, for the platform or a test script (takes effect next frame)
    void FingerDown(int fingerId, Vec2 position);
    void FingerMove(int fingerId, Vec2 position);
    void FingerUp(int fingerId, Vec2 position);
    void MouseMove(Vec2 position) { pendingMouse_ = position; }
    void MouseButton(int button, bool down);
    /// A key outside the enumeration is ignored.
    void KeyPress(Key k);
    void KeyRelease(Key k);
    /// Forgets every held finger, button and key (focus lost).
    void ReleaseAll();

    /// Turns what was fed into this frame's state. Called by World::Frame.
    void BeginFrame();

    // [SECTION] recording and replaying whole frames
    /// This frame's state as a frame of a recording (touch deltas included).
    void Capture(InputFrame& out) const;
    /// Makes the next BeginFrame take `frame` as that frame's state, exactly, in place of what was fed
    /// (which is dropped). Touch deltas are worked out from the frame before, as for fed input.
    void Play(const InputFrame& frame);

private:
    struct Finger {
        int id;
        Vec2 position;
        Vec2 lastPosition;
        bool down;      // still held after this frame's events
        bool began;     // went down since the last frame
        bool ended;     // lifted since the last frame
        bool reported;  // reported as Began already
    };
    static size_t Index(Key k) { return static_cast<size_t>(k); }
    static bool Known(Key k) { return static_cast<int>(k) >= 0 && static_cast<int>(k) < static_cast<int>(Key::Count); }
    static int Bit(int button) { return button >= 0 && button < 3 ? button + 1 : 0; }
    Finger* FindFinger(int id);
    void BeginPlayedFrame();

    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    Vec2 mouse_{0.f}, pendingMouse_{0.f};
    std::array<bool, 3> buttonsNow_{}, buttonsBefore_{}, buttonsPending_{}, buttonsClicked_{};
    static constexpr size_t kKeys = kKeyCount;
    std::array<bool, kKeys> keyDown_{}, keyHeld_{}, keyUp_{}, keyPressedPending_{}, keyReleasedPending_{},
        keyHeldPending_{};
    InputFrame played_;  // the frame Play gave; kept, so that its buffers are reused frame after frame
    bool playPending_ = false;
};

}  // namespace engine
