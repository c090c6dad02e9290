/*
 * Writes the open and close events of a screen; opening merges `details` into the basic fields.
 */
#include "game/ui/ScreenTrace.h"

#include "engine/scene/World.h"
#include "engine/trace/Trace.h"

void ScreenTrace::RecordOpen() {
    engine::Trace& trace = world().trace();
    if (!trace.on()) return;
    nlohmann::json fields = {{"name", screenName}, {"open", true}};
    // update throws on a value that is not an object, hence the test; equal keys in `details`
    // replace those above.
    if (details.is_object()) fields.update(details);
    trace.Record("screen", std::move(fields));
}

void ScreenTrace::OnDisable() {
    engine::Trace& trace = world().trace();
    if (trace.on()) trace.Record("screen", {{"name", screenName}, {"open", false}});
}
