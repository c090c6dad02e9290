/*
 * Wraps x by a whole span instead of clamping it, which keeps the overshoot; an empty or reversed
 * range drifts on unwrapped.
 */
#include "game/content/Drift.h"

#include "engine/scene/Node.h"
#include "engine/time/Time.h"

void Drift::Update() {
    float& x = node().localPosition.x;
    x += speed * time().deltaTime();
    const float span = maxX - minX;
    if (span <= 0.f) return;
    if (x > maxX) x -= span;
    if (x < minX) x += span;
}
