/*
 * Writes a run's input as JSON lines: a header when the recording is opened, then one line per
 * Write. The text is put together by hand in a string kept between frames, and Input::Capture
 * fills a frame that is kept likewise. Buttons, touches and keys are left out when there are none,
 * which the reader takes as none. A write that fails closes the file, and later calls then write
 * nothing.
 */
#include <cerrno>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/input/InputNames.h"
#include "engine/input/InputRecording.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// Nine significant digits give a float back exactly; a value that is not finite (never fed, but JSON has
// no word for it) is written as 0.
void AppendNumber(std::string& out, float v) {
    // Ample room: nine digits with sign, point and exponent, as in -1.17549435e-38, take 15
    // characters. 0.1f comes out as 0.100000001.
    char buffer[32];
    const int n = std::snprintf(buffer, sizeof buffer, "%.9g", std::isfinite(v) ? static_cast<double>(v) : 0.0);
    out.append(buffer, static_cast<size_t>(n));
}

// Adds quotes but escapes nothing, so it suits only plain names such as those of keys and phases.
void AppendName(std::string& out, std::string_view name) {
    out += '"';
    out += name;
    out += '"';
}

// Writes nothing for a list without keys. `first` is shared by the calls for one object: it stays
// true until some list is written, and so decides whether a comma goes before the next. With A in
// both down and held, the two calls give "down":["A"],"held":["A"].
void AppendKeys(std::string& out, const char* field, const std::array<bool, kKeyCount>& keys, bool& first) {
    bool any = false;
    for (size_t k = 0; k < kKeyCount; ++k) {
        if (!keys[k]) continue;
        if (!any) {
            out += first ? "" : ",";
            out += '"';
            out += field;
            out += "\":[";
            first = false;
        } else {
            out += ',';
        }
        AppendName(out, input_names::KeyName(static_cast<Key>(k)));
        any = true;
    }
    if (any) out += ']';
}

}  // namespace

std::unique_ptr<InputRecorder> InputRecorder::Open(const std::filesystem::path& file, const RecordingInfo& info) {
    // Mode "w" empties a file that already exists.
    std::FILE* f = std::fopen(file.c_str(), "w");
    if (!f) {
        LogUserError("input recording: cannot write ", file.string(), ": ", std::strerror(errno));
        return nullptr;
    }
    std::unique_ptr<InputRecorder> r(new InputRecorder);
    r->file_ = f;
    // The format is free text, so the JSON library quotes and escapes it.
    r->line_ = "{\"format\":" + nlohmann::json(info.format).dump() + ",\"version\":1";
    // Optional fields are written only when set, so that a reader can tell an unknown seed from a
    // seed of 0.
    if (info.seed) r->line_ += ",\"seed\":" + std::to_string(*info.seed);
    if (info.screen) {
        r->line_ += ",\"screen\":[";
        AppendNumber(r->line_, info.screen->x);
        r->line_ += ',';
        AppendNumber(r->line_, info.screen->y);
        r->line_ += ']';
    }
    if (info.clockMillis)
        r->line_ +=
            ",\"clock\":[" + std::to_string(*info.clockMillis) + "," + std::to_string(info.clockUtcOffset) + "]";
    if (info.loadingScreen) r->line_ += std::string(",\"loading\":") + (*info.loadingScreen ? "true" : "false");
    r->line_ += "}\n";
    std::fwrite(r->line_.data(), 1, r->line_.size(), f);
    std::fflush(f);
    r->line_.reserve(512);
    r->frame_.touches.reserve(8);
    return r;
}

InputRecorder::~InputRecorder() {
    if (file_) std::fclose(file_);
}

void InputRecorder::Write(float dt, const Input& input) {
    input.Capture(frame_);
    std::string& out = line_;
    out.assign("{\"dt\":");
    AppendNumber(out, dt);
    out += ",\"mouse\":[";
    AppendNumber(out, frame_.mouse.x);
    out += ',';
    AppendNumber(out, frame_.mouse.y);
    out += ']';
    if (frame_.buttons[0] || frame_.buttons[1] || frame_.buttons[2]) {
        out += ",\"buttons\":[";
        bool first = true;
        for (int b = 0; b < 3; ++b) {
            if (!frame_.buttons[static_cast<size_t>(b)]) continue;
            if (!first) out += ',';
            // One digit is enough, as b is at most 2; buttons 0 and 2 held give [0,2].
            out += static_cast<char>('0' + b);
            first = false;
        }
        out += ']';
    }
    if (!frame_.touches.empty()) {
        out += ",\"touches\":[";
        for (size_t i = 0; i < frame_.touches.size(); ++i) {
            // Deltas are not written, because Input::Play works them out from the frame before.
            const Touch& t = frame_.touches[i];
            if (i) out += ',';
            out += "{\"id\":";
            out += std::to_string(t.fingerId);
            out += ",\"phase\":";
            AppendName(out, input_names::PhaseName(t.phase));
            out += ",\"x\":";
            AppendNumber(out, t.position.x);
            out += ",\"y\":";
            AppendNumber(out, t.position.y);
            out += '}';
        }
        out += ']';
    }
    // The field is opened before it is known whether any key follows; this is the length to cut
    // back to if none does.
    const size_t keysAt = out.size();
    out += ",\"keys\":{";
    bool first = true;
    AppendKeys(out, "down", frame_.keysDown, first);
    AppendKeys(out, "held", frame_.keysHeld, first);
    AppendKeys(out, "up", frame_.keysUp, first);
    if (first)
        out.resize(keysAt);  // no key this frame: no "keys" field
    else
        out += '}';
    out += "}\n";
    if (!file_) return;
    // The flush is tried only after a complete write, and either failure ends the recording. The
    // message is logged before fclose, which could change errno, and the null pointer keeps the
    // destructor from closing the file again.
    if (std::fwrite(out.data(), 1, out.size(), file_) != out.size() || std::fflush(file_) != 0) {
        LogUserError("input recording: writing failed (", std::strerror(errno), "); the recording stops here");
        std::fclose(file_);
        file_ = nullptr;
    }
}

}  // namespace engine
