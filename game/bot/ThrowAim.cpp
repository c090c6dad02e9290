/*
 * Picks a throw angle by tracing candidate aims and turns it into finger strokes to be fed to the
 * input one at a time. Plan joins the two halves: Choose ranks the traced paths with Better, and
 * Gesture builds the strokes for the winning angle.
 */
#include "game/bot/ThrowAim.h"

#include <cstdlib>

#include "engine/input/Input.h"
#include "game/throw/DrawLine.h"
#include "game/throw/ThrowPath.h"

namespace {
constexpr int kFinger = 0;

// Better when it chains, else when it passes more members, else when it turns less.
bool Better(const ThrowAim::Choice& a, const ThrowAim::Choice& b) {
    if (a.chain != b.chain) return a.chain;
    if (a.members != b.members) return a.members > b.members;
    // Aims of 10 and -10 that are otherwise equal tie here, so neither is better.
    return std::abs(a.angle) < std::abs(b.angle);
}
}  // namespace

void ThrowGesture::Feed(engine::Input& input, size_t index) const {
    // An index past the last stroke feeds nothing.
    if (index >= steps.size()) return;
    const Step& s = steps[index];
    switch (s.kind) {
        case Kind::Press:
            input.FingerDown(kFinger, s.position);
            break;
        case Kind::Move:
            input.FingerMove(kFinger, s.position);
            break;
        case Kind::Release:
            input.FingerUp(kFinger, s.position);
            break;
    }
}

// Tried from straight ahead outwards, right before left, so that among equals the first kept turns least.
ThrowAim::Choice ThrowAim::Choose(const DrawLine& line) {
    ThrowPath path;
    Choice best;
    bool any = false;
    for (int turn = 0; turn <= kWidestAim; ++turn) {
        for (int side : {1, -1}) {
            // Zero has no left side; the same aim would be traced twice.
            if (turn == 0 && side < 0) continue;
            Choice c;
            c.angle = turn * side;
            line.TracePath(static_cast<float>(c.angle), path);
            c.chain = path.firstHitIsKey();
            c.members = path.DistinctMembers();
            // A tie keeps the earlier choice, which is why the order of the loops matters.
            if (!any || Better(c, best)) best = c;
            any = true;
        }
    }
    return best;
}

ThrowGesture ThrowAim::Gesture(int angle, engine::Vec2 pressAt, float stepPixels) {
    ThrowGesture g;
    g.angle = angle;
    g.steps.push_back({ThrowGesture::Kind::Press, pressAt});
    engine::Vec2 at = pressAt;
    if (angle == 0) {
        at.y += stepPixels;  // moved, but not sideways: the aim stays straight ahead
        g.steps.push_back({ThrowGesture::Kind::Move, at});
    }
    // For angle -3 from x 540 with steps of 4, the moves go to 536, 532 and 528, and the release
    // stays at 528. At angle 0 the loop below adds nothing.
    const float dx = angle > 0 ? stepPixels : -stepPixels;
    for (int i = 0; i < std::abs(angle); ++i) {
        at.x += dx;
        g.steps.push_back({ThrowGesture::Kind::Move, at});
    }
    g.steps.push_back({ThrowGesture::Kind::Release, at});
    return g;
}

ThrowGesture ThrowAim::Plan(const DrawLine& line, engine::Vec2 pressAt) { return Gesture(Choose(line).angle, pressAt); }
