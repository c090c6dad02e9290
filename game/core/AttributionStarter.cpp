/*
 * Checks the build's developer key and marks the service as started. Start keeps the node across
 * scene loads, then passes the key to StartService, which sets `started` and writes the trace
 * event only for a well-formed key.
 */
#include "game/core/AttributionStarter.h"

#include <algorithm>
#include <cctype>

#include "BuildSettings.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"

namespace {

constexpr size_t kKeyLength = 22;

}  // namespace

std::string_view AttributionStarter::DeveloperKey() { return BULWARK_ATTRIBUTION_KEY; }

bool AttributionStarter::IsWellFormedKey(std::string_view key) {
    // The unsigned char parameter keeps the argument of isalnum in its valid range, and c < 128
    // shuts out letters that a locale might add.
    return key.size() == kKeyLength &&
           std::all_of(key.begin(), key.end(), [](unsigned char c) { return c < 128 && std::isalnum(c); });
}

void AttributionStarter::Start() {
    node().DontDestroyOnLoad();
    StartService(DeveloperKey());
}

void AttributionStarter::StartService(std::string_view key) {
    // A refused key leaves `started` false, so a later call can still succeed.
    if (started) return;
    if (key.empty()) {
        engine::LogInfo("attribution: this build has no developer key; the service is not started");
        return;
    }
    if (!IsWellFormedKey(key)) {
        engine::LogError("attribution: the build's developer key is not ", kKeyLength,
                         " letters and digits; the service is not started");
        return;
    }
    // No service is attached: the start is the key check and the name of the node that would get its calls.
    started = true;
    engine::Trace& trace = world().trace();
    if (trace.on()) trace.Record("attribution", {{"started", true}, {"receiver", node().name}});
}
