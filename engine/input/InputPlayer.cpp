/*
 * Turns the text of an input recording into a list of checked frames and feeds them to Input one
 * at a time. Load checks the file and reads it whole, then Parse goes line by line: the first
 * non-blank line is the header, each later one a frame. The readers report a fault by throwing,
 * and Parse turns that into a message with name and line number and returns null, so a caller gets
 * a fully checked recording or none. Two things carry over between frames: the mouse position and
 * the set of held fingers.
 */
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/input/InputNames.h"
#include "engine/input/InputRecording.h"

namespace engine {

namespace {

using nlohmann::json;

// Generous for a recording (an hour of play is a few tens of megabytes), small enough to hold at once.
constexpr std::uintmax_t kMaxFileBytes = 256ull << 20;

// A fault in one line; caught by Parse, which adds the file and line.
struct Fault {
    std::string what;
};

// Marked noreturn and always throwing, so the readers can use a value right after its check
// without an else branch.
[[noreturn]] void Fail(std::string what) { throw Fault{std::move(what)}; }

// Refuses unknown fields instead of skipping them, so a misspelt "button" is reported rather than
// silently playing without its input.
void OnlyFields(const json& object, std::initializer_list<const char*> known, const std::string& where) {
    for (const auto& [key, value] : object.items()) {
        bool ok = false;
        for (const char* k : known) ok = ok || key == k;
        if (!ok) Fail(where + "unknown field \"" + key + "\"");
    }
}

float Number(const json& v, const std::string& what) {
    if (!v.is_number()) Fail(what + " must be a number");
    const double d = v.get<double>();
    // Checked as a double, before narrowing, so that the cast to float cannot overflow.
    if (!std::isfinite(d) || std::fabs(d) > 1e9) Fail(what + " is out of range");
    return static_cast<float>(d);
}

Vec2 Pair(const json& v, const std::string& what) {
    if (!v.is_array() || v.size() != 2) Fail(what + " must be [x, y]");
    return {Number(v[0], what + "[0]"), Number(v[1], what + "[1]")};
}

void ReadHeader(const json& line, RecordingInfo& info) {
    // The object test must come first, because value() throws on anything but an object. A missing
    // format yields null, which differs from the string and so is refused too.
    if (!line.is_object() || line.value("format", json()) != "bulwark-input")
        Fail("not an input recording (the first line must be {\"format\":\"bulwark-input\",\"version\":1})");
    OnlyFields(line, {"format", "version", "seed", "screen", "clock", "loading"}, "");
    if (line.value("version", json()) != 1) Fail("version must be 1");
    if (line.contains("seed")) {
        const json& s = line["seed"];
        // The parser stores whole numbers from 0 up as unsigned, so -1 and 1.5 fail here. The
        // limit is tested in 64 bits, since 4294967296 cut to 32 bits would become 0.
        if (!s.is_number_unsigned() || s.get<uint64_t>() > UINT32_MAX)
            Fail("seed must be a whole number 0..4294967295");
        info.seed = static_cast<uint32_t>(s.get<uint64_t>());
    }
    if (line.contains("screen")) {
        const Vec2 screen = Pair(line["screen"], "screen");
        if (!(screen.x >= 1.f && screen.y >= 1.f)) Fail("screen must be a size of at least 1 x 1");
        info.screen = screen;
    }
    if (line.contains("clock")) {
        const json& c = line["clock"];
        // Milliseconds since 1970 and a UTC offset of at most a day either way.
        if (!c.is_array() || c.size() != 2 || !c[0].is_number_integer() || !c[1].is_number_integer() ||
            c[0].get<int64_t>() < 0 || c[0].get<int64_t>() > 253402300799999LL || c[1].get<int64_t>() < -86400 ||
            c[1].get<int64_t>() > 86400)
            Fail("clock must be [milliseconds since 1970, UTC offset in seconds]");
        info.clockMillis = c[0].get<int64_t>();
        info.clockUtcOffset = c[1].get<int>();
    }
    if (line.contains("loading")) {
        if (!line["loading"].is_boolean()) Fail("loading must be true or false");
        info.loadingScreen = line["loading"].get<bool>();
    }
}

void ReadKeys(const json& keys, InputFrame& frame) {
    if (!keys.is_object()) Fail("keys must be an object");
    OnlyFields(keys, {"down", "held", "up"}, "keys: ");
    for (auto [name, out] :
         {std::pair{"down", &frame.keysDown}, std::pair{"held", &frame.keysHeld}, std::pair{"up", &frame.keysUp}}) {
        // Each list is optional, and the three are read independently: a key may stand in more
        // than one, and naming it twice in a list just sets the same flag again.
        if (!keys.contains(name)) continue;
        const json& list = keys[name];
        if (!list.is_array()) Fail(std::string("keys.") + name + " must be a list of key names");
        for (const json& k : list) {
            Key key;
            if (!k.is_string() || !input_names::KeyFromName(k.get<std::string>(), key))
                Fail(std::string("keys.") + name + ": " + k.dump() + " is not a key");
            (*out)[static_cast<size_t>(key)] = true;
        }
    }
}

// `held`: the fingers down after the frame before; updated to those down after this one. A touch list
// must say what happens to every held finger, as Input's own lists do.
void ReadTouches(const json& list, InputFrame& frame, std::set<int>& held) {
    if (!list.is_array()) Fail("touches must be a list");
    // Fingers this list has mentioned so far, whereas `held` is which are down at this point in
    // the list. Both are needed: an ended finger leaves `held` but must still count as mentioned.
    std::set<int> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = "touches[" + std::to_string(i) + "]";
        const json& t = list[i];
        if (!t.is_object()) Fail(where + " must be an object");
        OnlyFields(t, {"id", "phase", "x", "y"}, where + ": ");
        // Presence is checked before any access, because operator[] on a const json object
        // requires the key to exist.
        for (const char* f : {"id", "phase", "x", "y"})
            if (!t.contains(f)) Fail(where + " has no \"" + f + "\"");
        const json& id = t["id"];
        if (!id.is_number_integer() || id.get<long long>() < 0 || id.get<long long>() > 1000)
            Fail(where + ".id must be a whole number 0..1000");
        Touch touch;
        touch.fingerId = id.get<int>();
        if (!t["phase"].is_string() || !input_names::PhaseFromName(t["phase"].get<std::string>(), touch.phase))
            Fail(where + ".phase: " + t["phase"].dump() +
                 " is not one of \"began\", \"moved\", \"stationary\", \"ended\", \"canceled\"");
        touch.position = {Number(t["x"], where + ".x"), Number(t["y"], where + ".y")};
        const std::string finger = "finger " + std::to_string(touch.fingerId);
        // A finger may end and begin again in one list: with 3 held, "ended" takes it out of
        // `held`, so the following "began" passes. The reverse order fails, since "began" marks 3
        // as seen and the "ended" after it counts as appearing twice.
        if (touch.phase == TouchPhase::Began) {
            if (held.count(touch.fingerId)) Fail(where + ": " + finger + " begins while it is held");
            held.insert(touch.fingerId);
        } else {
            if (seen.count(touch.fingerId)) Fail(where + ": " + finger + " appears twice");
            if (!held.count(touch.fingerId)) Fail(where + ": " + finger + " is not held (it needs \"began\" first)");
            seen.insert(touch.fingerId);
            if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) held.erase(touch.fingerId);
        }
        if (touch.phase == TouchPhase::Began) seen.insert(touch.fingerId);
        frame.touches.push_back(touch);
    }
    // Runs after the whole list, when `held` is final. With 1 and 2 held and a list that only
    // moves 1, finger 2 is reported here; fingers that ended are already gone from `held`.
    for (int id : held)
        if (!seen.count(id))
            Fail("finger " + std::to_string(id) +
                 " is held but missing from touches (give it \"stationary\" or end it)");
}

void ReadFrame(const json& line, const InputFrame& before, InputFrame& frame, std::set<int>& held) {
    if (!line.is_object()) Fail("a frame must be a JSON object");
    OnlyFields(line, {"dt", "mouse", "buttons", "touches", "keys"}, "");
    if (!line.contains("dt")) Fail("no \"dt\" (the frame time in seconds)");
    frame.dt = Number(line["dt"], "dt");
    // Tested after narrowing to float, so a tiny value such as 1e-60, which becomes 0, is refused
    // as well.
    if (!(frame.dt > 0.f) || frame.dt > 1.f) Fail("dt must be seconds in (0, 1]");
    // The mouse stays where it was unless the line moves it.
    frame.mouse = line.contains("mouse") ? Pair(line["mouse"], "mouse") : before.mouse;
    if (line.contains("buttons")) {
        const json& buttons = line["buttons"];
        if (!buttons.is_array()) Fail("buttons must be a list of 0 (primary), 1 (right), 2 (middle)");
        for (const json& b : buttons) {
            if (!b.is_number_integer() || b.get<long long>() < 0 || b.get<long long>() > 2)
                Fail("buttons: " + b.dump() + " is not 0, 1 or 2");
            frame.buttons[static_cast<size_t>(b.get<int>())] = true;
        }
    }
    // Works on a copy, so `held` changes only once the touches have passed. With fingers held and
    // no "touches" field, an empty list is read on purpose: its final check then names the finger
    // that was left out.
    std::set<int> stillHeld = held;
    if (line.contains("touches"))
        ReadTouches(line["touches"], frame, stillHeld);
    else if (!held.empty())
        ReadTouches(json::array(), frame, stillHeld);
    held = std::move(stillHeld);
    if (line.contains("keys")) ReadKeys(line["keys"], frame);
}

// Counts \r as blank, so empty lines in a file with CRLF line ends are skipped too.
bool Blank(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

}  // namespace

std::unique_ptr<InputPlayer> InputPlayer::Load(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    const std::string name = file.string();
    // The type is checked before opening, as reading a pipe or device could block or never end.
    // The error_code overloads report failure without throwing.
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = name + (std::filesystem::exists(file, ec) ? ": not a regular file" : ": no such file");
        return nullptr;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxFileBytes) {
        error = name + ": too large for an input recording (over " + std::to_string(kMaxFileBytes >> 20) + " MB)";
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    // An empty file gives empty text here, which Parse then reports as having no header.
    text << in.rdbuf();
    if (!in && !in.eof()) {
        error = name + ": cannot be read";
        return nullptr;
    }
    return Parse(text.str(), name, error);
}

std::unique_ptr<InputPlayer> InputPlayer::Parse(std::string_view text, std::string_view name, std::string& error) {
    // Uses new because the constructor is private and make_unique could not reach it.
    std::unique_ptr<InputPlayer> player(new InputPlayer);
    std::set<int> held;
    size_t lineNumber = 0;
    bool headerRead = false;
    InputFrame start;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        // Steps past the newline. On a last line without one, `at` ends up one beyond the size,
        // which also ends the loop.
        at = end + 1;
        // Counted before the blank test, so that messages give the line an editor shows.
        ++lineNumber;
        if (Blank(line)) continue;
        try {
            const json parsed = json::parse(line);
            if (!headerRead) {
                ReadHeader(parsed, player->info_);
                headerRead = true;
                continue;
            }
            // Refers into frames_, so it must not be used after the push_back below, which may
            // move the vector's storage.
            const InputFrame& before = player->frames_.empty() ? start : player->frames_.back();
            InputFrame frame;
            ReadFrame(parsed, before, frame, held);
            player->frames_.push_back(std::move(frame));
        } catch (const Fault& f) {
            error = std::string(name) + ":" + std::to_string(lineNumber) + ": " + f.what;
            return nullptr;
        } catch (const json::parse_error& e) {
            error = std::string(name) + ":" + std::to_string(lineNumber) + ": not JSON (at column " +
                    std::to_string(e.byte) + ")";
            return nullptr;
        } catch (const json::exception& e) {
            error = std::string(name) + ":" + std::to_string(lineNumber) + ": " + e.what();
            return nullptr;
        }
    }
    // Only the header is required: a recording with a header and no frames loads and is done() at
    // once.
    if (!headerRead) {
        error = std::string(name) + ": empty (an input recording starts with its header line)";
        return nullptr;
    }
    return player;
}

float InputPlayer::PlayNext(Input& input) {
    // Past the last frame, at() throws std::out_of_range.
    const InputFrame& frame = frames_.at(next_++);
    input.Play(frame);
    return frame.dt;
}

}  // namespace engine
