#pragma once
// Named handlers for clip events, shared by Animator and ClipPlayer. An
// event nobody handles is logged once by name.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

class AnimEventHandlers {
public:
    /// Calls `fn` whenever an event named `name` is passed; replaces an earlier handler of that name.
    void Set(std::string name, std::function<void(const ClipEvent&)> fn);
    void Remove(std::string_view name);
    /// Runs the handler of `e` and then `any` (when set); logs unhandled names once, naming `owner`.
    void Deliver(const ClipEvent& e, const std::function<void(const ClipEvent&)>& any, std::string_view owner);

private:
    struct Entry {
        std::string name;
        std::function<void(const ClipEvent&)> fn;
    };
    std::vector<Entry> entries_;
    std::unordered_set<std::string> reported_;
};

}  // namespace engine
