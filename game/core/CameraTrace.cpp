/*
 * Writes the camera's world pose to the trace, reading it only when the trace is on.
 */
#include "game/core/CameraTrace.h"

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"

void CameraTrace::Record(const engine::Node* camera, std::string_view move, std::string_view phase, int station) {
    if (!camera) return;
    engine::Trace& trace = camera->world().trace();
    if (!trace.on()) return;
    const engine::Vec3 p = camera->position(), a = camera->eulerAngles();
    nlohmann::json fields = {
        {"move", move}, {"phase", phase}, {"position", {p.x, p.y, p.z}}, {"angles", {a.x, a.y, a.z}}};
    // Station 0 is a real station; a negative one, such as the default -1, leaves the field out.
    if (station >= 0) fields["station"] = station;
    trace.Record("camera", std::move(fields));
}
