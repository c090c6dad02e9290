/*
 * Translates keys and touch phases to the words recordings use and back. Each enum has one table
 * indexed by the enumerator's value: writing indexes it, and reading searches it and casts the
 * position back, so both directions share one list.
 */
#include "engine/input/InputNames.h"

#include <array>

namespace engine::input_names {

namespace {

// Order must follow the Key enum, since the index is cast to Key. A name left out would still
// compile, leaving an empty last entry.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "A",         "B",   "C",    "D",     "E",  "F",    "G",  "H",  "I",  "J",   "K",        "L",      "M",
    "N",         "O",   "P",    "Q",     "R",  "S",    "T",  "U",  "V",  "W",   "X",        "Y",      "Z",
    "0",         "1",   "2",    "3",     "4",  "5",    "6",  "7",  "8",  "9",   "Space",    "Return", "Escape",
    "Backspace", "Tab", "Left", "Right", "Up", "Down", "F1", "F2", "F3", "F12", "Backquote"};

constexpr std::array<std::string_view, 5> kPhaseNames = {"began", "moved", "stationary", "ended", "canceled"};

}  // namespace

std::string_view KeyName(Key key) {
    const size_t i = static_cast<size_t>(key);
    return i < kKeyNames.size() ? kKeyNames[i] : std::string_view("?");
}

bool KeyFromName(std::string_view name, Key& out) {
    for (size_t i = 0; i < kKeyNames.size(); ++i)
        if (kKeyNames[i] == name) {
            out = static_cast<Key>(i);
            return true;
        }
    return false;
}

// Unlike KeyName this has no range check: phase must be one of the five values.
std::string_view PhaseName(TouchPhase phase) { return kPhaseNames[static_cast<size_t>(phase)]; }

bool PhaseFromName(std::string_view name, TouchPhase& out) {
    for (size_t i = 0; i < kPhaseNames.size(); ++i)
        if (kPhaseNames[i] == name) {
            out = static_cast<TouchPhase>(i);
            return true;
        }
    return false;
}

}  // namespace engine::input_names
