/*
 * Swings the node along a sine around the position read in Start, which must therefore run before
 * the first Update.
 */
#include "game/content/SwipeHint.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

void SwipeHint::Start() { rest_ = engine::ui::RectOf(node()).anchoredPosition; }

void SwipeHint::Update() {
    // A zero period would break both the fmod and the division, so the element then stays still.
    if (period <= 0.f) return;
    clock_ = std::fmod(clock_ + time().unscaledDeltaTime(), period);
    const float phase = std::sin(clock_ / period * 6.2831853f);
    engine::ui::RectOf(node()).anchoredPosition = rest_ + travel * phase;
}
