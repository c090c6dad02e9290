/*
 * Routes animation clip events to callbacks by event name. Set keeps one entry per name, Deliver
 * runs the matching one and then an optional catch-all, and an event that reaches neither is
 * logged once per name.
 */
#include "engine/anim/AnimEventHandlers.h"

#include "engine/log/Log.h"

namespace engine {

void AnimEventHandlers::Set(std::string name, std::function<void(const ClipEvent&)> fn) {
    for (auto& e : entries_)
        if (e.name == name) {
            e.fn = std::move(fn);
            return;
        }
    // Reached only for a new name, so names stay unique and Deliver can stop at its first match.
    entries_.push_back(Entry{std::move(name), std::move(fn)});
}

void AnimEventHandlers::Remove(std::string_view name) {
    std::erase_if(entries_, [&](const Entry& e) { return e.name == name; });
}

void AnimEventHandlers::Deliver(const ClipEvent& e, const std::function<void(const ClipEvent&)>& any,
                                std::string_view owner) {
    bool handled = false;
    for (size_t i = 0; i < entries_.size(); ++i) {
        // An entry with an empty function counts as no handler.
        if (entries_[i].name != e.name || !entries_[i].fn) continue;
        // A copy: the handler may replace or remove itself while it runs.
        auto fn = entries_[i].fn;
        fn(e);
        handled = true;
        break;
    }
    if (any) {
        auto copy = any;
        copy(e);
        handled = true;
    }
    // The insert succeeds only the first time, so a looping clip does not repeat the warning.
    if (!handled && reported_.insert(e.name).second)
        LogWarning("animation of '", owner, "': no handler for event '", e.name, "'");
}

}  // namespace engine
