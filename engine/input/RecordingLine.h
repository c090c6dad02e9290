#pragma once
// The checks of one line of an input recording: the header, or a frame read after the frames before it.
// Private to engine/input (InputPlayer numbers the lines and names the file).
#include <set>
#include <string>
#include <string_view>

#include "engine/input/InputRecording.h"

namespace engine::recording_line {

/// Reads the header line into `info`; "" when it is a header of the kind `info.format`, else what is wrong
/// with it.
std::string ReadHeader(std::string_view line, RecordingInfo& info);
/// Reads a frame line into `frame`. `mouse` and `held` are what the frame before left: the mouse position and
/// the fingers down after it; updated to what this one leaves. "" when the line is a frame, else what is
/// wrong with it (then `mouse` and `held` are as they were).
std::string ReadFrame(std::string_view line, Vec2& mouse, std::set<int>& held, InputFrame& frame);
/// True for a line of white space only, which a recording skips.
bool Blank(std::string_view line);

}  // namespace engine::recording_line
