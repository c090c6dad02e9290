#pragma once
// What the screens' tests share: pressing a control by its node path as a finger would, and reading the
// "screen" events of the trace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "tests/game/GameTestKit.h"

namespace screenkit {

/// Presses the button at `path` ("Canvas/..."); false when there is none, or it is hidden.
inline bool Press(testkit::GameWorld& g, const char* path) {
    engine::Node* n = g.world->Find(path);
    auto* button = n ? n->GetComponent<engine::ui::Button>() : nullptr;
    if (!button) return false;
    button->Press();
    return true;
}

/// Whether the node at `path` is shown.
inline bool Shown(testkit::GameWorld& g, const char* path) { return g.world->Find(path) != nullptr; }

/// The "screen" events, each as "name open" or "name closed".
inline std::vector<std::string> Screens(const testkit::GameWorld& g) {
    std::vector<std::string> out;
    for (const auto& e : g.world->trace().Of("screen"))
        out.push_back(e.fields["name"].get<std::string>() + (e.fields["open"].get<bool>() ? " open" : " closed"));
    return out;
}

/// The analytics events as "name value".
inline std::vector<std::string> Analytics(const testkit::GameWorld& g) {
    std::vector<std::string> out;
    for (const auto& e : g.world->trace().Of("analytics"))
        out.push_back(e.fields["name"].get<std::string>() + " " + e.fields["value"].get<std::string>());
    return out;
}

}  // namespace screenkit
