#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

// Only a held finger: a lifted one may still wait to report Ended while the
// platform hands its id to a new touch.
Input::Finger* Input::FindFinger(int id) {
    for (auto& f : fingers_)
        if (f.id == id && f.down) return &f;
    return nullptr;
}

void Input::FingerDown(int fingerId, Vec2 position) {
    if (Finger* f = FindFinger(fingerId)) {
        f->position = position;
        return;
    }
    fingers_.push_back(Finger{fingerId, position, position, true, true, false, false});
}

void Input::FingerMove(int fingerId, Vec2 position) {
    if (Finger* f = FindFinger(fingerId)) f->position = position;
}

void Input::FingerUp(int fingerId, Vec2 position) {
    if (Finger* f = FindFinger(fingerId)) {
        f->position = position;
        f->down = false;
        f->ended = true;
    }
}

void Input::MouseButton(int button, bool down) {
    if (!Bit(button)) return;
    buttonsPending_[button] = down;
    if (down) buttonsClicked_[button] = true;
}

void Input::KeyPress(Key k) {
    if (!Known(k)) return;
    keyPressedPending_[Index(k)] = true;
    keyHeldPending_[Index(k)] = true;
}

void Input::KeyRelease(Key k) {
    if (!Known(k)) return;
    keyHeldPending_[Index(k)] = false;
    keyReleasedPending_[Index(k)] = true;
}

void Input::ReleaseAll() {
    for (auto& f : fingers_) {
        if (f.down) f.ended = true;
        f.down = false;
    }
    buttonsPending_ = {};
    for (size_t i = 0; i < kKeys; ++i)
        if (keyHeldPending_[i]) KeyRelease(static_cast<Key>(i));
}

void Input::BeginFrame() {
    if (playPending_) return BeginPlayedFrame();
    // Touches: a finger reports Began once, then Moved or Stationary while
    // held, then Ended once; a tap within one frame is Began, then Ended.
    touches_.clear();
    for (auto& f : fingers_) {
        Touch t{f.id, TouchPhase::Stationary, f.position, f.position - f.lastPosition};
        if (!f.reported) {
            t.phase = TouchPhase::Began;
            t.deltaPosition = Vec2(0.f);
            f.reported = true;
        } else if (!f.down) {
            t.phase = TouchPhase::Ended;
            f.ended = false;
        } else if (f.position != f.lastPosition) {
            t.phase = TouchPhase::Moved;
        }
        f.began = false;
        f.lastPosition = f.position;
        touches_.push_back(t);
    }
    std::erase_if(fingers_, [](const Finger& f) { return f.reported && !f.down && !f.ended; });

    mouse_ = pendingMouse_;
    buttonsBefore_ = buttonsNow_;
    for (size_t b = 0; b < buttonsNow_.size(); ++b) {
        // A press and release inside one frame still shows as one frame held.
        buttonsNow_[b] = buttonsPending_[b] || (buttonsClicked_[b] && !buttonsBefore_[b]);
        buttonsClicked_[b] = false;
    }

    for (size_t i = 0; i < kKeys; ++i) {
        keyDown_[i] = keyPressedPending_[i];
        keyUp_[i] = keyReleasedPending_[i];
        keyHeld_[i] = keyHeldPending_[i] || keyPressedPending_[i];
        keyPressedPending_[i] = keyReleasedPending_[i] = false;
    }
}

void Input::Capture(InputFrame& out) const {
    out.touches.assign(touches_.begin(), touches_.end());
    out.mouse = mouse_;
    out.buttons = buttonsNow_;
    out.keysDown = keyDown_;
    out.keysHeld = keyHeld_;
    out.keysUp = keyUp_;
}

void Input::Play(const InputFrame& frame) {
    played_.touches.assign(frame.touches.begin(), frame.touches.end());
    played_.mouse = frame.mouse;
    played_.buttons = frame.buttons;
    played_.keysDown = frame.keysDown;
    played_.keysHeld = frame.keysHeld;
    played_.keysUp = frame.keysUp;
    playPending_ = true;
}

void Input::BeginPlayedFrame() {
    playPending_ = false;
    // A finger's delta is its move since the frame before, where it was still held (an ended finger and
    // a new one on the same id can share a frame: the held one is the one to follow).
    for (Touch& t : played_.touches) {
        t.deltaPosition = Vec2(0.f);
        if (t.phase == TouchPhase::Began) continue;
        for (const Touch& before : touches_)
            if (before.fingerId == t.fingerId && before.phase != TouchPhase::Ended &&
                before.phase != TouchPhase::Canceled)
                t.deltaPosition = t.position - before.position;
    }
    touches_.swap(played_.touches);
    mouse_ = pendingMouse_ = played_.mouse;
    buttonsBefore_ = buttonsNow_;
    buttonsNow_ = played_.buttons;
    keyDown_ = played_.keysDown;
    keyHeld_ = played_.keysHeld;
    keyUp_ = played_.keysUp;
    // What was fed meanwhile is not this run's input.
    fingers_.clear();
    buttonsPending_ = buttonsClicked_ = {};
    keyPressedPending_ = keyReleasedPending_ = keyHeldPending_ = {};
}

}  // namespace engine
