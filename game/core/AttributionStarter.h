#pragma once
// Starts the attribution service once, at application start, and keeps its node across scene loads (the
// service calls back to that node by name). No attribution service is attached to this game: starting it
// only checks the build's developer key and records that the start was made. The key is a build setting
// (BULWARK_ATTRIBUTION_KEY, 22 letters and digits, empty by default); it is never logged, shown or stored.
//
// Trace: "attribution" {"started":true,"receiver":node name} when the service is started.
#include <string_view>

#include "engine/scene/Component.h"

class AttributionStarter : public engine::Component {
public:
    /// True once the service has been started.
    bool started = false;

    /// The build's developer key.
    static std::string_view DeveloperKey();
    /// A key the service takes: exactly 22 ASCII letters and digits.
    static bool IsWellFormedKey(std::string_view key);

    /// Marks the node to survive scene loads and starts the service with the build's key.
    void Start() override;
    /// Starts the service with `key` (an empty or malformed key starts nothing; said in one log line that
    /// does not quote it).
    void StartService(std::string_view key);
};
