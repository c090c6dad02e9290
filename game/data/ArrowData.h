#pragma once
// One arrow of a sub-wave: where it starts relative to the warrior's aim point, and how fast it flies.

struct ArrowData {
    int id = 0;
    float distance = 0.f;  ///< from the aim point (the projectile adds 1.5)
    float angle = 0.f;     ///< degrees in the x-y plane: 0 along +y, 90 along +x
    int origin = 0;        ///< carried; nothing depends on it
    float speed = 0.f;
};
