#pragma once
// The particle presets (assets/looks/particles.json): the bursts of a hit and of a fallen set-piece figure,
// and the celebration's fireworks. Speeds in units per second, times in seconds, gravity in 9.81s down.
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/looks/LookReader.h"

/// How one burst looks.
struct BurstLook {
    int count = 20;
    engine::Vec2 speed{1.f, 2.f};       ///< least and most
    engine::Vec2 lifetime{0.4f, 0.7f};  ///< least and most
    float size = 0.1f;
    engine::Vec4 colorA{1.f}, colorB{1.f};
    float gravity = 0.f;
    float radius = 0.1f;  ///< of the sphere the particles start on
    template <class V>
    void Visit(V& v) {
        LOOK(count);
        LOOK(speed);
        LOOK(lifetime);
        LOOK(size);
        LOOK(colorA);
        LOOK(colorB);
        LOOK(gravity);
        LOOK(radius);
    }
};

/// Where one firework bursts and in which colours.
struct FireworkLook {
    std::string name;
    engine::Vec3 at{0.f};  ///< world
    engine::Vec4 colorA{1.f}, colorB{1.f};
    float every = 1.3f;  ///< seconds between bursts
    template <class V>
    void Visit(V& v) {
        LOOK(name);
        LOOK(at);
        LOOK(colorA);
        LOOK(colorB);
        LOOK(every);
    }
};

/// One burst of sparks flying out from a point and falling as they fade, shared by every firework.
struct SparksLook {
    int count = 100;
    engine::Vec2 speed{4.f, 6.f}, lifetime{1.f, 1.f};
    float size = 0.3f, gravity = 0.f, radius = 0.2f;
    template <class V>
    void Visit(V& v) {
        LOOK(count);
        LOOK(speed);
        LOOK(lifetime);
        LOOK(size);
        LOOK(gravity);
        LOOK(radius);
    }
};

struct ParticleLooks {
    BurstLook hitBlood, hitSparks;                   ///< a squad member struck
    BurstLook fallenDust, fallenBlood, fallenStars;  ///< a set-piece figure falling
    SparksLook fireworkSparks;
    std::vector<FireworkLook> fireworks;  ///< in the sky over the squad's island, where the running camera looks
    template <class V>
    void Visit(V& v) {
        LOOK(hitBlood);
        LOOK(hitSparks);
        LOOK(fallenDust);
        LOOK(fallenBlood);
        LOOK(fallenStars);
        LOOK(fireworkSparks);
        LOOK(fireworks);
    }
};
