#pragma once
// The names keys and touch phases have in input recordings. Private to engine/input.
#include <string_view>

#include "engine/input/Input.h"

namespace engine::input_names {

/// "A".."Z", "0".."9", "Space", "Return", "Escape", "Backspace", "Tab", "Left", "Right", "Up", "Down",
/// "F1", "F2", "F3", "F12", "Backquote".
std::string_view KeyName(Key key);
/// The key of a name; false for a name that is not a key.
bool KeyFromName(std::string_view name, Key& out);
/// "began", "moved", "stationary", "ended", "canceled".
std::string_view PhaseName(TouchPhase phase);
bool PhaseFromName(std::string_view name, TouchPhase& out);

}  // namespace engine::input_names
