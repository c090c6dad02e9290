#pragma once
// The squad's figures (assets/looks/enemies.json): each type's size and dress, and what every figure has,
// in scene units from the feet. The trigger the shield meets spans the figure from its ankles to its helmet,
// scaled with the figure's height; the level tool reads the types and the trigger from this file too.
#include <vector>

#include "engine/math/Math.h"
#include "game/looks/LookReader.h"

struct EnemyTypeLook {
    float height = 1.f;    ///< scale of the whole figure
    float build = 1.f;     ///< extra width of the body
    bool captain = false;  ///< taller, with a plume and a gold collar
    bool heavy = false;    ///< steel shoulder plates and breastplate
    template <class V>
    void Visit(V& v) {
        LOOK(height);
        LOOK(build);
        LOOK(captain);
        LOOK(heavy);
    }
};

struct EnemyLooks {
    std::vector<EnemyTypeLook> types = std::vector<EnemyTypeLook>(6);  ///< types 1 to 6, in order
    engine::Vec3 facing{0.f};  ///< the body's turn: it looks along -z, at the warrior
    float colliderRadius = 0.f, colliderHeight = 0.f;
    engine::Vec3 colliderCentre{0.f};
    engine::Vec3 launcher{0.f};  ///< at the bow, on the warrior's side (the root is not turned)
    engine::Vec3 muzzle{0.f}, hitFx{0.f};
    float shadowRadius = 0.f, shadowOpacity = 0.f;
    engine::Vec4 legs{0.f}, fletching{0.f};
    template <class V>
    void Visit(V& v) {
        v.Sized("types", types, 6);
        LOOK(facing);
        LOOK(colliderRadius);
        LOOK(colliderHeight);
        LOOK(colliderCentre);
        LOOK(launcher);
        LOOK(muzzle);
        LOOK(hitFx);
        LOOK(shadowRadius);
        LOOK(shadowOpacity);
        LOOK(legs);
        LOOK(fletching);
    }
};
