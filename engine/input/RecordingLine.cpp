#include "engine/input/RecordingLine.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/input/InputNames.h"

namespace engine::recording_line {

namespace {

using nlohmann::json;

// The deepest a line nests: a frame, its touch list, a touch (or its keys, a key list). Deeper is refused
// before parsing, so that no value of a line is too deep to take apart or to quote.
constexpr int kMaxDepth = 3;
// The longest quote of a value in a message, escapes included.
constexpr size_t kExcerptChars = 40;

// A fault in the line being read; caught by ReadHeader and ReadFrame, which hand its text back.
struct Fault {
    std::string what;
};

[[noreturn]] void Fail(std::string what) { throw Fault{std::move(what)}; }

// A value as a message quotes it: its JSON with every byte outside printable ASCII escaped (a terminal shows
// the message as it stands), cut short.
std::string Excerpt(const json& value) {
    std::string text = value.dump(-1, ' ', true, json::error_handler_t::replace);
    if (text.size() > kExcerptChars) {
        text.resize(kExcerptChars - 3);
        text += "...";
    }
    return text;
}

// What the JSON library cannot be trusted with: a NUL byte ends its text as the end of the line would, so
// what follows would go unread; and nesting no recording line has.
void Prescan(std::string_view line) {
    if (const size_t nul = line.find('\0'); nul != std::string_view::npos)
        Fail("a NUL byte at column " + std::to_string(nul + 1) + " (a recording line has none)");
    int depth = 0;
    bool inText = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inText) {
            if (c == '\\')
                ++i;  // the escaped character, which may be a quote
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth)
                Fail("nested deeper than a recording line goes (" + std::to_string(kMaxDepth) + " levels)");
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

json Parsed(std::string_view line) {
    Prescan(line);
    try {
        return json::parse(line);
    } catch (const json::parse_error& e) {
        Fail("not JSON (at column " + std::to_string(e.byte) + ")");
    }
}

void OnlyFields(const json& object, std::initializer_list<const char*> known, const std::string& where) {
    for (const auto& [key, value] : object.items()) {
        bool ok = false;
        for (const char* k : known) ok = ok || key == k;
        if (!ok) Fail(where + "unknown field " + Excerpt(key));
    }
}

float Number(const json& v, const std::string& what) {
    if (!v.is_number()) Fail(what + " must be a number");
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 1e9) Fail(what + " is out of range");
    return static_cast<float>(d);
}

Vec2 Pair(const json& v, const std::string& what) {
    if (!v.is_array() || v.size() != 2) Fail(what + " must be [x, y]");
    return {Number(v[0], what + "[0]"), Number(v[1], what + "[1]")};
}

void ReadClock(const json& c, RecordingInfo& info) {
    // Milliseconds since 1970 and a UTC offset of at most a day either way.
    if (!c.is_array() || c.size() != 2 || !c[0].is_number_integer() || !c[1].is_number_integer() ||
        c[0].get<int64_t>() < 0 || c[1].get<int64_t>() < -86400 || c[1].get<int64_t>() > 86400)
        Fail("clock must be [milliseconds since 1970, UTC offset in seconds]");
    if (c[0].is_number_unsigned() ? c[0].get<uint64_t>() > static_cast<uint64_t>(RecordingInfo::kLatestClockMillis)
                                  : c[0].get<int64_t>() > RecordingInfo::kLatestClockMillis)
        Fail("clock is later than the device's clock can count (its last millisecond since 1970 is " +
             std::to_string(RecordingInfo::kLatestClockMillis) + ")");
    info.clockMillis = c[0].get<int64_t>();
    info.clockUtcOffset = c[1].get<int>();
}

void Header(const json& line, RecordingInfo& info) {
    if (!line.is_object() || line.value("format", json()) != info.format)
        Fail("not an input recording (the first line must be " + json{{"format", info.format}, {"version", 1}}.dump() +
             ")");
    OnlyFields(line, {"format", "version", "seed", "screen", "clock", "loading"}, "");
    if (line.value("version", json()) != 1) Fail("version must be 1");
    if (line.contains("seed")) {
        const json& s = line["seed"];
        if (!s.is_number_unsigned() || s.get<uint64_t>() > UINT32_MAX)
            Fail("seed must be a whole number 0..4294967295");
        info.seed = static_cast<uint32_t>(s.get<uint64_t>());
    }
    if (line.contains("screen")) {
        const Vec2 screen = Pair(line["screen"], "screen");
        if (!(screen.x >= 1.f && screen.y >= 1.f)) Fail("screen must be a size of at least 1 x 1");
        info.screen = screen;
    }
    if (line.contains("clock")) ReadClock(line["clock"], info);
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
        if (!keys.contains(name)) continue;
        const json& list = keys[name];
        if (!list.is_array()) Fail(std::string("keys.") + name + " must be a list of key names");
        for (const json& k : list) {
            Key key;
            if (!k.is_string() || !input_names::KeyFromName(k.get<std::string>(), key))
                Fail(std::string("keys.") + name + ": " + Excerpt(k) + " is not a key");
            (*out)[static_cast<size_t>(key)] = true;
        }
    }
}

// `held`: the fingers down after the frame before; updated to those down after this one. A touch list
// must say what happens to every held finger, as Input's own lists do.
void ReadTouches(const json& list, InputFrame& frame, std::set<int>& held) {
    if (!list.is_array()) Fail("touches must be a list");
    std::set<int> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = "touches[" + std::to_string(i) + "]";
        const json& t = list[i];
        if (!t.is_object()) Fail(where + " must be an object");
        OnlyFields(t, {"id", "phase", "x", "y"}, where + ": ");
        for (const char* f : {"id", "phase", "x", "y"})
            if (!t.contains(f)) Fail(where + " has no \"" + f + "\"");
        const json& id = t["id"];
        if (!id.is_number_integer() || id.get<long long>() < 0 || id.get<long long>() > 1000)
            Fail(where + ".id must be a whole number 0..1000");
        Touch touch;
        touch.fingerId = id.get<int>();
        if (!t["phase"].is_string() || !input_names::PhaseFromName(t["phase"].get<std::string>(), touch.phase))
            Fail(where + ".phase: " + Excerpt(t["phase"]) +
                 " is not one of \"began\", \"moved\", \"stationary\", \"ended\", \"canceled\"");
        touch.position = {Number(t["x"], where + ".x"), Number(t["y"], where + ".y")};
        const std::string finger = "finger " + std::to_string(touch.fingerId);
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
    for (int id : held)
        if (!seen.count(id))
            Fail("finger " + std::to_string(id) +
                 " is held but missing from touches (give it \"stationary\" or end it)");
}

// `mouse` and `held` are the reader's copies, dropped when the line is refused.
void Frame(const json& line, Vec2& mouse, std::set<int>& held, InputFrame& frame) {
    if (!line.is_object()) Fail("a frame must be a JSON object");
    OnlyFields(line, {"dt", "mouse", "buttons", "touches", "keys"}, "");
    if (!line.contains("dt")) Fail("no \"dt\" (the frame time in seconds)");
    frame.dt = Number(line["dt"], "dt");
    if (!(frame.dt > 0.f) || frame.dt > 1.f) Fail("dt must be seconds in (0, 1]");
    // The mouse stays where it was unless the line moves it.
    frame.mouse = line.contains("mouse") ? Pair(line["mouse"], "mouse") : mouse;
    if (line.contains("buttons")) {
        const json& buttons = line["buttons"];
        if (!buttons.is_array()) Fail("buttons must be a list of 0 (primary), 1 (right), 2 (middle)");
        for (const json& b : buttons) {
            if (!b.is_number_integer() || b.get<long long>() < 0 || b.get<long long>() > 2)
                Fail("buttons: " + Excerpt(b) + " is not 0, 1 or 2");
            frame.buttons[static_cast<size_t>(b.get<int>())] = true;
        }
    }
    if (line.contains("touches"))
        ReadTouches(line["touches"], frame, held);
    else if (!held.empty())
        ReadTouches(json::array(), frame, held);
    if (line.contains("keys")) ReadKeys(line["keys"], frame);
    mouse = frame.mouse;
}

}  // namespace

std::string ReadHeader(std::string_view line, RecordingInfo& info) {
    try {
        RecordingInfo read;
        read.format = info.format;
        Header(Parsed(line), read);
        info = read;
        return "";
    } catch (const Fault& f) {
        return f.what;
    } catch (const json::exception& e) {
        return e.what();
    }
}

std::string ReadFrame(std::string_view line, Vec2& mouse, std::set<int>& held, InputFrame& frame) {
    try {
        Vec2 mouseAfter = mouse;
        std::set<int> heldAfter = held;
        InputFrame read;
        Frame(Parsed(line), mouseAfter, heldAfter, read);
        mouse = mouseAfter;
        held = std::move(heldAfter);
        frame = std::move(read);
        return "";
    } catch (const Fault& f) {
        return f.what;
    } catch (const json::exception& e) {
        return e.what();
    }
}

bool Blank(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

}  // namespace engine::recording_line
