#pragma once
// Controllers and clips from JSON text, for content kept in data files
// instead of scene builders. Bad text is reported once with the JSON path of
// the problem, and nothing is returned.
//
// A clip:
//   {"name": "wave", "length": 1.0,
//    "tracks": [{"path": "body/arm_R", "interpolation": "linear",        // or "step"
//                "position": [[0, 0, 0, 0], [1, 0, 1, 0]],               // [time, x, y, z]
//                "rotation": [[0, 0, 0, 0], [1, 0, 90, 0]],              // [time, Euler z-x-y degrees as x, y, z]
//                "quaternion": [[0, 0, 0, 0, 1]],                          // [time, x, y, z, w], beside "rotation"
//                "scale":    [[0, 1, 1, 1]]}],
//    "events": [{"time": 0.5, "name": "Clap", "parameter": 0}]}         // time normalized
//
// A controller (clips are named and looked up through the caller's function):
//   {"parameters": [{"name": "Run", "type": "trigger"}, {"name": "Direction", "type": "int", "default": 3},
//                   {"name": "Idle", "type": "bool", "default": true}, {"name": "Speed", "type": "float"}],
//    "layers": [{"name": "Base", "weight": 1, "default": "Idle",
//                "states": [{"name": "Idle", "clip": "idle", "speed": 1, "loop": true}],
//                "transitions": [{"from": "Idle", "to": "Run",                // "from" left out: any state
//                                 "conditions": [{"parameter": "Run", "mode": "if"}],
//                                 "exitTime": 0.9, "duration": 0.1, "offset": 0, "toSelf": false}]}]}
// Condition modes: "if", "ifNot", "equals", "notEqual", "greater", "less" (with "threshold").
// A clip's fields not listed here are refused, so that a misspelt one does not go unnoticed.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace engine {

/// A clip read from JSON text; nullptr when the text is bad: logged, naming `source`, or given to `problem`
/// (the JSON path and what is wrong) when it is not null.
std::shared_ptr<AnimationClip> ClipFromJson(std::string_view text, std::string_view source = "clip",
                                            std::string* problem = nullptr);
/// The text of a clip, which ClipFromJson reads back to the same keys bit for bit: a rotation key as Euler
/// degrees where those give the very same turn, else as a quaternion; numbers in their shortest form.
std::string ClipToJson(const AnimationClip& clip);

/// A controller read from JSON text; `clips` finds a state's clip by name (nullptr: logged, the state stays
/// empty). nullptr (logged, naming `source`) when the text is bad.
std::shared_ptr<AnimatorController> ControllerFromJson(std::string_view text,
                                                       const std::function<ClipRef(std::string_view)>& clips,
                                                       std::string_view source = "controller");

}  // namespace engine
