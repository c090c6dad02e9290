/*
 * Parses the text with nlohmann::json and walks the result from the root down, building a clip or
 * controller through the same calls that C++ builders use. Each Read function returns false on the
 * first problem, which Reader has stored with its path, and the callers pass that false up
 * unchanged. The two entry functions at the end log the stored problem and return null, so a
 * half-built object does not leave this code. A clip that cannot be found is milder: it is logged
 * and reading goes on.
 */
#include "engine/anim/AnimationJson.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/log/Log.h"

namespace engine {

namespace {
using Json = nlohmann::json;

/// Reads typed members and keeps the first problem with its JSON path.
class Reader {
public:
    // Empty until something fails; the entry functions read it only after a false result.
    std::string problem;

    // Returns false so that a check can end in a call to it. Just the first problem is kept. A
    // track without a path gives "/tracks/0/path: missing".
    bool Fail(const std::string& path, std::string_view what) {
        if (problem.empty()) problem = Concat(path.empty() ? "/" : path, ": ", what);
        return false;
    }
    // Asked before the members are read, so that a value of the wrong type is not reported as
    // having a missing member.
    bool Object(const Json& j, const std::string& path) { return j.is_object() || Fail(path, "expected an object"); }
    /// An optional array member (absent: empty).
    const Json* Array(const Json& obj, const char* key, const std::string& path) {
        auto it = obj.find(key);
        // The shared empty array lets callers loop without a special case, and leaves null to mean
        // a problem already noted.
        if (it == obj.end()) return &Empty();
        if (!it->is_array()) {
            Fail(path + "/" + key, "expected an array");
            return nullptr;
        }
        return &*it;
    }
    bool Number(const Json& obj, const char* key, const std::string& path, float& out, bool required = false) {
        auto it = obj.find(key);
        // An absent optional member leaves out as it was, so the caller's initial value is the
        // default. A JSON null counts as present and fails the type check.
        if (it == obj.end()) return !required || Fail(path + "/" + key, "missing");
        if (!it->is_number()) return Fail(path + "/" + key, "expected a number");
        out = it->get<float>();
        return true;
    }
    bool Bool(const Json& obj, const char* key, const std::string& path, bool& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (!it->is_boolean()) return Fail(path + "/" + key, "expected true or false");
        out = it->get<bool>();
        return true;
    }
    bool String(const Json& obj, const char* key, const std::string& path, std::string& out, bool required = false) {
        auto it = obj.find(key);
        if (it == obj.end()) return !required || Fail(path + "/" + key, "missing");
        if (!it->is_string()) return Fail(path + "/" + key, "expected a text");
        out = it->get<std::string>();
        return true;
    }
    /// [time, x, y, z] rows.
    bool Keys(const Json& obj, const char* key, const std::string& path, std::vector<Vec4>& out) {
        const Json* rows = Array(obj, key, path);
        if (!rows) return false;
        for (size_t i = 0; i < rows->size(); ++i) {
            const Json& row = (*rows)[i];
            // The row number goes into the path, as in /tracks/0/position/2.
            const std::string at = Concat(path, "/", key, "/", i);
            if (!row.is_array() || row.size() != 4) return Fail(at, "expected [time, x, y, z]");
            for (const Json& v : row)
                if (!v.is_number()) return Fail(at, "expected [time, x, y, z]");
            out.emplace_back(row[0].get<float>(), row[1].get<float>(), row[2].get<float>(), row[3].get<float>());
        }
        return true;
    }

private:
    static const Json& Empty() {
        static const Json empty = Json::array();
        return empty;
    }
};

bool Parse(std::string_view text, std::string_view source, Json& out) {
    try {
        // The library reports bad text by throwing; the exception ends here and the callers just
        // see false.
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const Json::exception& e) {  // parse_error, and out_of_range for numbers like 1e400
        LogError(source, ": not readable JSON: ", e.what());
        return false;
    }
}

// Reads and checks the whole track before the clip is touched. Entries that share a path add to
// the same track, as the clip looks tracks up by path.
bool ReadTrack(Reader& r, const Json& t, const std::string& path, AnimationClip& clip) {
    std::string trackPath, interpolation = "linear";
    if (!r.Object(t, path) || !r.String(t, "path", path, trackPath, true) ||
        !r.String(t, "interpolation", path, interpolation))
        return false;
    if (interpolation != "linear" && interpolation != "step")
        return r.Fail(path + "/interpolation", "expected \"linear\" or \"step\"");
    std::vector<Vec4> position, rotation, scale;
    if (!r.Keys(t, "position", path, position) || !r.Keys(t, "rotation", path, rotation) ||
        !r.Keys(t, "scale", path, scale))
        return false;
    // A row's time sits in x and its three values in y, z and w: [1, 0, 90, 0] under rotation is a
    // key at 1 second turned 90 degrees about y.
    for (const Vec4& k : position) clip.AddPositionKey(trackPath, k.x, {k.y, k.z, k.w});
    for (const Vec4& k : rotation) clip.AddEulerKey(trackPath, k.x, {k.y, k.z, k.w});
    for (const Vec4& k : scale) clip.AddScaleKey(trackPath, k.x, {k.y, k.z, k.w});
    // A new track is linear already, so only step needs a call.
    if (interpolation == "step") clip.SetInterpolation(trackPath, KeyInterpolation::Step);
    return true;
}

// Fills a local clip and hands it to out at the very end, so out stays unset on failure. The
// length defaults to 1 second.
bool ReadClip(Reader& r, const Json& root, std::shared_ptr<AnimationClip>& out) {
    std::string name;
    float length = 1.f;
    if (!r.Object(root, "") || !r.String(root, "name", "", name) || !r.Number(root, "length", "", length)) return false;
    auto clip = std::make_shared<AnimationClip>(name, length);
    const Json* tracks = r.Array(root, "tracks", "");
    // If tracks is bad, events is not read, and one null check covers both.
    const Json* events = tracks ? r.Array(root, "events", "") : nullptr;
    if (!events) return false;
    for (size_t i = 0; i < tracks->size(); ++i)
        if (!ReadTrack(r, (*tracks)[i], Concat("/tracks/", i), *clip)) return false;
    for (size_t i = 0; i < events->size(); ++i) {
        const Json& e = (*events)[i];
        const std::string path = Concat("/events/", i);
        std::string eventName;
        float time = 0.f, parameter = 0.f;
        if (!r.Object(e, path) || !r.Number(e, "time", path, time, true) ||
            !r.String(e, "name", path, eventName, true) || !r.Number(e, "parameter", path, parameter))
            return false;
        clip->AddEvent(time, eventName, parameter);
    }
    out = std::move(clip);
    return true;
}

// The type decides which default is read, and a trigger takes none. Whole numbers pass through a
// float and are cut towards zero, so 2.7 becomes 2.
bool ReadParameter(Reader& r, const Json& p, const std::string& path, AnimatorController& c) {
    std::string name, type;
    if (!r.Object(p, path) || !r.String(p, "name", path, name, true) || !r.String(p, "type", path, type, true))
        return false;
    if (type == "trigger") {
        c.AddTrigger(name);
    } else if (type == "bool") {
        bool value = false;
        if (!r.Bool(p, "default", path, value)) return false;
        c.AddBool(name, value);
    } else if (type == "int" || type == "float") {
        float value = 0.f;
        if (!r.Number(p, "default", path, value)) return false;
        if (type == "int")
            c.AddInt(name, static_cast<int>(value));
        else
            c.AddFloat(name, value);
    } else {
        return r.Fail(path + "/type", "expected \"trigger\", \"int\", \"bool\" or \"float\"");
    }
    return true;
}

bool ReadCondition(Reader& r, const Json& j, const std::string& path, AnimatorTransition& t) {
    static const std::pair<const char*, ConditionMode> kModes[] = {
        {"if", ConditionMode::If},           {"ifNot", ConditionMode::IfNot},
        {"equals", ConditionMode::Equals},   {"notEqual", ConditionMode::NotEqual},
        {"greater", ConditionMode::Greater}, {"less", ConditionMode::Less},
    };
    TransitionCondition c;
    std::string mode;
    if (!r.Object(j, path) || !r.String(j, "parameter", path, c.parameter, true) ||
        !r.String(j, "mode", path, mode, true) || !r.Number(j, "threshold", path, c.threshold))
        return false;
    // The match is exact, and c can be moved from because the loop ends there.
    for (const auto& [word, value] : kModes)
        if (mode == word) {
            c.mode = value;
            t.conditions.push_back(std::move(c));
            return true;
        }
    return r.Fail(path + "/mode", "expected if, ifNot, equals, notEqual, greater or less");
}

bool ReadTransition(Reader& r, const Json& j, const std::string& path, int layer, AnimatorController& c) {
    std::string from, to;
    float exitTime = -1.f, duration = 0.f, offset = 0.f;
    bool toSelf = false;
    if (!r.Object(j, path) || !r.String(j, "from", path, from) || !r.String(j, "to", path, to, true) ||
        !r.Number(j, "exitTime", path, exitTime) || !r.Number(j, "duration", path, duration) ||
        !r.Number(j, "offset", path, offset) || !r.Bool(j, "toSelf", path, toSelf))
        return false;
    const Json* conditions = r.Array(j, "conditions", path);
    if (!conditions) return false;
    // Leaving "from" out and giving it an empty text mean the same: any state. The reference is
    // filled in place by the calls below and by ReadCondition.
    AnimatorTransition& t = from.empty() ? c.AddAnyStateTransition(layer, to) : c.AddTransition(layer, from, to);
    t.Blend(duration).Offset(offset).ToSelf(toSelf);
    // Set only when the member is present, so the initial -1 is not passed on as an exit time.
    if (j.contains("exitTime")) t.ExitTime(exitTime);
    for (size_t i = 0; i < conditions->size(); ++i)
        if (!ReadCondition(r, (*conditions)[i], Concat(path, "/conditions/", i), t)) return false;
    return true;
}

bool ReadLayer(Reader& r, const Json& j, const std::string& path, AnimatorController& c,
               const std::function<ClipRef(std::string_view)>& clips, std::string_view source) {
    std::string name, defaultState;
    float weight = 1.f;
    if (!r.Object(j, path) || !r.String(j, "name", path, name, true) || !r.Number(j, "weight", path, weight) ||
        !r.String(j, "default", path, defaultState))
        return false;
    const Json* states = r.Array(j, "states", path);
    const Json* transitions = states ? r.Array(j, "transitions", path) : nullptr;
    if (!transitions) return false;
    // The layer is added after its own members are checked, and its index ties the states and
    // transitions below to it.
    const int layer = c.AddLayer(name, weight);
    for (size_t i = 0; i < states->size(); ++i) {
        const Json& s = (*states)[i];
        const std::string at = Concat(path, "/states/", i);
        std::string stateName, clipName;
        float speed = 1.f;
        bool loop = true;
        if (!r.Object(s, at) || !r.String(s, "name", at, stateName, true) || !r.String(s, "clip", at, clipName) ||
            !r.Number(s, "speed", at, speed) || !r.Bool(s, "loop", at, loop))
            return false;
        // A state may have no clip by choice, which is silent. A name that cannot be resolved,
        // also for want of a lookup function, is logged and the state is still added, so
        // transitions can name it.
        ClipRef clip = clipName.empty() || !clips ? nullptr : clips(clipName);
        if (!clipName.empty() && !clip)
            LogWarning(source, ": ", at, ": no clip '", clipName, "'; the state stays empty");
        c.AddState(layer, stateName, std::move(clip), speed, loop);
    }
    // The default and the transitions name states, so they come after all states are in.
    if (!defaultState.empty()) c.SetDefaultState(layer, defaultState);
    for (size_t i = 0; i < transitions->size(); ++i)
        if (!ReadTransition(r, (*transitions)[i], Concat(path, "/transitions/", i), layer, c)) return false;
    return true;
}
}  // namespace

std::shared_ptr<AnimationClip> ClipFromJson(std::string_view text, std::string_view source) {
    Json root;
    if (!Parse(text, source, root)) return nullptr;
    Reader r;
    std::shared_ptr<AnimationClip> clip;
    if (!ReadClip(r, root, clip)) {
        LogError(source, ": ", r.problem);
        return nullptr;
    }
    return clip;
}

std::shared_ptr<AnimatorController> ControllerFromJson(std::string_view text,
                                                       const std::function<ClipRef(std::string_view)>& clips,
                                                       std::string_view source) {
    Json root;
    if (!Parse(text, source, root)) return nullptr;
    Reader r;
    auto c = std::make_shared<AnimatorController>();
    bool ok = r.Object(root, "");
    const Json* parameters = ok ? r.Array(root, "parameters", "") : nullptr;
    // Each step is skipped once an earlier one failed, so layers is non-null only when the root
    // and both arrays are good.
    const Json* layers = parameters ? r.Array(root, "layers", "") : nullptr;
    ok = layers != nullptr;
    // Parameters go in before the layers whose conditions name them; the ok in each loop test
    // stops at the first failure.
    for (size_t i = 0; ok && i < parameters->size(); ++i)
        ok = ReadParameter(r, (*parameters)[i], Concat("/parameters/", i), *c);
    for (size_t i = 0; ok && i < layers->size(); ++i)
        ok = ReadLayer(r, (*layers)[i], Concat("/layers/", i), *c, clips, source);
    if (!ok) {
        LogError(source, ": ", r.problem);
        return nullptr;
    }
    return c;
}

}  // namespace engine
