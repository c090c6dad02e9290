/*
 * Stores the assigned phase, then records its name, even if unchanged, when the current world is
 * tracing.
 */
#include "game/core/TracedPhase.h"

#include "engine/scene/World.h"
#include "engine/trace/Trace.h"

TracedPhase& TracedPhase::operator=(GamePhase phase) {
    value_ = phase;
    engine::World* world = engine::World::current();
    if (world && world->trace().on()) world->trace().Record("phase", {{"phase", GamePhaseName(phase)}});
    return *this;
}
