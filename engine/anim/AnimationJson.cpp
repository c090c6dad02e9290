/*
 * Reads animation clips and animator controllers from JSON text and writes clips back out as JSON.
 * Both readers parse the text into a tree first, then pass one Reader down through nested
 * functions, each handling one level of the document and extending the JSON path. The first
 * problem is kept in that Reader and a false return unwinds the whole chain, so a caller gets
 * either a finished object or a null pointer. The writer uses the field names and row layouts that
 * the clip reader expects, and picks rotation numbers by trial so that they turn back into the
 * stored quaternion.
 */
#include "engine/anim/AnimationJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/log/Log.h"

namespace engine {

namespace {
using Json = nlohmann::json;

/// Reads typed members and keeps the first problem with its JSON path.
class Reader {
public:
    // Empty until something fails; the entry points report this text once a reading function has
    // returned false.
    std::string problem;

    // Returns false in every case, so a check can be written as a condition or a Fail. Later calls
    // do not overwrite the first message, which is the one nearest the cause. A row of the wrong
    // shape gives, for example, "/tracks/0/position/2: expected [time, x, y, z]".
    bool Fail(const std::string& path, std::string_view what) {
        if (problem.empty()) problem = Concat(path.empty() ? "/" : path, ": ", what);
        return false;
    }
    // Has to pass before the other checks run on the same value: find on a non-object finds
    // nothing, so a required member would be called missing, and key() in Known throws on an
    // array.
    bool Object(const Json& j, const std::string& path) { return j.is_object() || Fail(path, "expected an object"); }
    /// An optional array member (absent: empty).
    const Json* Array(const Json& obj, const char* key, const std::string& path) {
        auto it = obj.find(key);
        // An absent member gives an empty array to loop over, so a null result means just one
        // thing: the member has the wrong type and the problem is already recorded.
        if (it == obj.end()) return &Empty();
        if (!it->is_array()) {
            Fail(path + "/" + key, "expected an array");
            return nullptr;
        }
        return &*it;
    }
    // An absent optional member succeeds and leaves out untouched, so the value the caller
    // initialised it with is the default. A member that is present but null is not absent; it
    // fails the type check.
    bool Number(const Json& obj, const char* key, const std::string& path, float& out, bool required = false) {
        auto it = obj.find(key);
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
    /// Rows of `width` numbers: [time, x, y, z] (width 4) or [time, x, y, z, w] (width 5).
    bool Keys(const Json& obj, const char* key, const std::string& path, std::vector<std::vector<float>>& out,
              size_t width = 4) {
        // Rows are appended as they are read, so out may hold part of the list after a failure;
        // the caller must then discard it, as ReadTrack does.
        const Json* rows = Array(obj, key, path);
        if (!rows) return false;
        const char* shape = width == 4 ? "expected [time, x, y, z]" : "expected [time, x, y, z, w]";
        for (size_t i = 0; i < rows->size(); ++i) {
            const Json& row = (*rows)[i];
            const std::string at = Concat(path, "/", key, "/", i);
            if (!row.is_array() || row.size() != width) return Fail(at, shape);
            std::vector<float>& values = out.emplace_back();
            for (const Json& v : row) {
                if (!v.is_number()) return Fail(at, shape);
                values.push_back(v.get<float>());
            }
        }
        return true;
    }
    /// Refuses a member of `obj` that is not among `known`.
    bool Known(const Json& obj, std::initializer_list<std::string_view> known, const std::string& path) {
        // Without this a misspelt optional member would pass as absent and its keys would be lost
        // without a word. Clips, tracks and events are checked this way; the controller readers do
        // not call it, so extra members there are ignored.
        for (auto it = obj.begin(); it != obj.end(); ++it)
            if (std::find(known.begin(), known.end(), it.key()) == known.end())
                return Fail(Concat(path, "/", it.key()), "unknown field");
        return true;
    }

private:
    // Static, because Array hands out a pointer to it that must outlive the call.
    static const Json& Empty() {
        static const Json empty = Json::array();
        return empty;
    }
};

// Exceptions of the JSON library end here: the error is logged under the name of the source and
// the caller sees a plain false.
bool Parse(std::string_view text, std::string_view source, Json& out) {
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const Json::exception& e) {  // parse_error, and out_of_range for numbers like 1e400
        LogError(source, ": not readable JSON: ", e.what());
        return false;
    }
}

// Checks the whole track before adding its first key, so a track that fails leaves the clip as it
// was.
bool ReadTrack(Reader& r, const Json& t, const std::string& path, AnimationClip& clip) {
    std::string trackPath, interpolation = "linear";
    if (!r.Object(t, path) || !r.String(t, "path", path, trackPath, true) ||
        !r.String(t, "interpolation", path, interpolation))
        return false;
    if (interpolation != "linear" && interpolation != "step")
        return r.Fail(path + "/interpolation", "expected \"linear\" or \"step\"");
    // Rotation and quaternion rows both become rotation keys of the same path. One track may carry
    // both kinds, and since keys can be added in any order their times may interleave.
    std::vector<std::vector<float>> position, rotation, quaternion, scale;
    if (!r.Known(t, {"path", "interpolation", "position", "rotation", "quaternion", "scale"}, path) ||
        !r.Keys(t, "position", path, position) || !r.Keys(t, "rotation", path, rotation) ||
        !r.Keys(t, "quaternion", path, quaternion, 5) || !r.Keys(t, "scale", path, scale))
        return false;
    for (const auto& k : position) clip.AddPositionKey(trackPath, k[0], {k[1], k[2], k[3]});
    for (const auto& k : rotation) clip.AddEulerKey(trackPath, k[0], {k[1], k[2], k[3]});
    // The row holds time, x, y, z, w but the constructor takes w first, hence k[4] in front. The
    // row [0.5, 0, 0, 0, 1] is no rotation at half a second.
    for (const auto& k : quaternion) clip.AddRotationKey(trackPath, k[0], Quat(k[4], k[1], k[2], k[3]));
    for (const auto& k : scale) clip.AddScaleKey(trackPath, k[0], {k[1], k[2], k[3]});
    if (interpolation == "step") clip.SetInterpolation(trackPath, KeyInterpolation::Step);
    return true;
}

// Sets out as its last step, so on failure the caller's pointer is unchanged. Without a name or
// length the clip is unnamed and one second long.
bool ReadClip(Reader& r, const Json& root, std::shared_ptr<AnimationClip>& out) {
    std::string name;
    float length = 1.f;
    if (!r.Object(root, "") || !r.Known(root, {"name", "length", "tracks", "events"}, "") ||
        !r.String(root, "name", "", name) || !r.Number(root, "length", "", length))
        return false;
    auto clip = std::make_shared<AnimationClip>(name, length);
    const Json* tracks = r.Array(root, "tracks", "");
    // Events are looked up only when tracks was fine, so the single null test below covers both.
    const Json* events = tracks ? r.Array(root, "events", "") : nullptr;
    if (!events) return false;
    for (size_t i = 0; i < tracks->size(); ++i)
        if (!ReadTrack(r, (*tracks)[i], Concat("/tracks/", i), *clip)) return false;
    for (size_t i = 0; i < events->size(); ++i) {
        const Json& e = (*events)[i];
        const std::string path = Concat("/events/", i);
        std::string eventName;
        float time = 0.f, parameter = 0.f;
        if (!r.Object(e, path) || !r.Known(e, {"time", "name", "parameter"}, path) ||
            !r.Number(e, "time", path, time, true) || !r.String(e, "name", path, eventName, true) ||
            !r.Number(e, "parameter", path, parameter))
            return false;
        // Unlike the key times, which are seconds, this time is a share of the clip, and AddEvent
        // clamps it: 1.5 ends up at 1, the end.
        clip->AddEvent(time, eventName, parameter);
    }
    out = std::move(clip);
    return true;
}

bool ReadParameter(Reader& r, const Json& p, const std::string& path, AnimatorController& c) {
    std::string name, type;
    if (!r.Object(p, path) || !r.String(p, "name", path, name, true) || !r.String(p, "type", path, type, true))
        return false;
    // A trigger has no starting value, so a default given for one is not read.
    if (type == "trigger") {
        c.AddTrigger(name);
    } else if (type == "bool") {
        bool value = false;
        if (!r.Bool(p, "default", path, value)) return false;
        c.AddBool(name, value);
    } else if (type == "int" || type == "float") {
        // Integers are read through a float as well and then cut towards zero: 2.7 becomes 2 and
        // -2.7 becomes -2. Whole numbers beyond 16777216 may be rounded on the way.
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

// Appends to the transition only once the mode word is recognised. The parameter name is taken as
// written, without a check here that the controller has it, and a missing threshold keeps the
// default of the condition type.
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
    // The -1 only fills the variable; ExitTime is called further down only when the member is
    // present, so a transition without one keeps its own default, while an explicit 0 is passed
    // on.
    float exitTime = -1.f, duration = 0.f, offset = 0.f;
    bool toSelf = false;
    if (!r.Object(j, path) || !r.String(j, "from", path, from) || !r.String(j, "to", path, to, true) ||
        !r.Number(j, "exitTime", path, exitTime) || !r.Number(j, "duration", path, duration) ||
        !r.Number(j, "offset", path, offset) || !r.Bool(j, "toSelf", path, toSelf))
        return false;
    const Json* conditions = r.Array(j, "conditions", path);
    if (!conditions) return false;
    // A missing or empty "from" makes a transition from any state. It joins the controller before
    // its conditions are read, so a bad condition leaves it half built; ControllerFromJson then
    // drops the whole controller.
    AnimatorTransition& t = from.empty() ? c.AddAnyStateTransition(layer, to) : c.AddTransition(layer, from, to);
    t.Blend(duration).Offset(offset).ToSelf(toSelf);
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
    // States are added first, then the default, then the transitions, so that the names used by
    // the later steps refer to states the layer already has.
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
        // The lookup function may be empty; every named clip then counts as not found. A state
        // that names no clip is left empty on purpose and gives no warning.
        ClipRef clip = clipName.empty() || !clips ? nullptr : clips(clipName);
        // A clip that cannot be found is not an error: the state is still added, so transitions
        // that name it keep working.
        if (!clipName.empty() && !clip)
            LogWarning(source, ": ", at, ": no clip '", clipName, "'; the state stays empty");
        c.AddState(layer, stateName, std::move(clip), speed, loop);
    }
    if (!defaultState.empty()) c.SetDefaultState(layer, defaultState);
    for (size_t i = 0; i < transitions->size(); ++i)
        if (!ReadTransition(r, (*transitions)[i], Concat(path, "/transitions/", i), layer, c)) return false;
    return true;
}
}  // namespace

// Errors go one of two ways: into problem when the caller gives one, with nothing logged, or else
// to the log under source. On success problem is not touched.
std::shared_ptr<AnimationClip> ClipFromJson(std::string_view text, std::string_view source, std::string* problem) {
    Json root;
    if (problem) {
        // Parses here instead of calling Parse, which would log the error that the caller asked to
        // receive.
        try {
            root = Json::parse(text.begin(), text.end());
        } catch (const Json::exception& e) {
            *problem = Concat("not readable JSON: ", e.what());
            return nullptr;
        }
    } else if (!Parse(text, source, root)) {
        return nullptr;
    }
    Reader r;
    std::shared_ptr<AnimationClip> clip;
    if (!ReadClip(r, root, clip)) {
        if (problem)
            *problem = r.problem;
        else
            LogError(source, ": ", r.problem);
        return nullptr;
    }
    return clip;
}

// Parameters are read before layers. A problem at any depth discards the controller, since the
// partly filled one is held only by this function.
std::shared_ptr<AnimatorController> ControllerFromJson(std::string_view text,
                                                       const std::function<ClipRef(std::string_view)>& clips,
                                                       std::string_view source) {
    Json root;
    if (!Parse(text, source, root)) return nullptr;
    Reader r;
    auto c = std::make_shared<AnimatorController>();
    bool ok = r.Object(root, "");
    const Json* parameters = ok ? r.Array(root, "parameters", "") : nullptr;
    const Json* layers = parameters ? r.Array(root, "layers", "") : nullptr;
    // Each lookup above runs only if the one before it succeeded, so layers is null after any of
    // these failures and this one test covers them all.
    ok = layers != nullptr;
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

namespace {

// A float as the shortest text that reads back to it, as a JSON number.
Json Number(float value) {
    // Storing the float directly would widen it to double and print 0.1f as 0.10000000149011612;
    // parsing its shortest text prints 0.1. The value must be finite, as inf and nan are not JSON
    // numbers and the parse would throw.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return Json::parse(std::string(text, end));
}

// Builds the layout that Reader::Keys checks for: the time first, then the values.
Json Row(float time, std::initializer_list<float> values) {
    Json row = Json::array({Number(time)});
    for (float v : values) row.push_back(Number(v));
    return row;
}

// Compares with ==, so 0 and -0 count as equal and a NaN matches nothing. A quaternion and its
// negative differ here although they are the same rotation.
bool SameBits(const Quat& a, const Quat& b) { return a.w == b.w && a.x == b.x && a.y == b.y && a.z == b.z; }

// Euler degrees, rounded to a thousandth, that give exactly `q`; false when none do. Both turns that reach
// `q` are tried, (x, y, z) and (180 - x, y + 180, z + 180), each in (-180, 180] and as read from `q` (0 to 360),
// and with whole turns more about y (a key turning on from the one before it).
bool ExactEuler(const Quat& q, Vec3& out) {
    // Tries up to twelve candidates and takes the first that matches, so wrapped angles without
    // extra turns win over the longer forms. For (10, 20, 30) the second turn is (170, 200, 210),
    // wrapped to (170, -160, -150). A whole turn more about y keeps the rotation but can flip the
    // sign of the quaternion, which SameBits tells apart.
    const Vec3 e = EulerFromQuat(q);
    for (const Vec3& turn : {e, Vec3(180.f - e.x, e.y + 180.f, e.z + 180.f)})
        for (bool wrap : {true, false})
            for (float extra : {0.f, 360.f, 720.f}) {
                Vec3 a;
                for (int i = 0; i < 3; ++i) {
                    // fmod keeps the sign, so -450 gives -90. With wrap, 270 becomes -90; without
                    // it, 270 stays. Values at or below -180 move up in both cases: -180 becomes
                    // 180 and -200 becomes 160.
                    float v = std::fmod(std::round(turn[i] * 1000.f) / 1000.f, 360.f);
                    if (wrap && v > 180.f) v -= 360.f;
                    if (v <= -180.f) v += 360.f;
                    // Turns a negative zero into a plain one, so that the file does not show -0.
                    a[i] = v == 0.f ? 0.f : v;
                }
                a.y += extra;
                if (SameBits(glm::normalize(QuatFromEuler(a)), q)) {
                    out = a;
                    return true;
                }
            }
    return false;
}

// The quaternion to write for the key `q`: one that the reader's normalising turns into `q` exactly (a unit
// quaternion normalised again can move by a bit), found among the neighbours of `q` a few bits away.
Quat Unnormalised(const Quat& q) {
    // Each step moves to the next representable float, up or down. The parts of a unit quaternion
    // lie within -1 and 1, so the targets 2 and -2 are never reached and serve only as directions.
    auto nudge = [](float v, int steps) {
        for (; steps > 0; --steps) v = std::nextafter(v, 2.f);
        for (; steps < 0; ++steps) v = std::nextafter(v, -2.f);
        return v;
    };
    for (int w = 0; w < 5; ++w)
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                for (int z = 0; z < 5; ++z) {
                    // Tries the smallest changes first, beginning with q itself. For i = 3 this is
                    // 4 / 2 = 2, and for i = 4 it is 5 / 2 = 2 in whole numbers with a minus. Five
                    // steps for each of four parts make at most 625 tries.
                    const auto step = [](int i) { return (i + 1) / 2 * (i % 2 ? 1 : -1); };  // 0, 1, -1, 2, -2
                    const Quat p(nudge(q.w, step(w)), nudge(q.x, step(x)), nudge(q.y, step(y)), nudge(q.z, step(z)));
                    if (SameBits(glm::normalize(p), q)) return p;
                }
    // No neighbour normalises to q, so q itself is written and may change slightly when read.
    return q;
}

}  // namespace

// The layout is put together by hand, while names and paths go through the JSON library so that
// quotes and backslashes in them are escaped.
std::string ClipToJson(const AnimationClip& clip) {
    // One track a line per kind of key, so that a clip reads (and compares) as a table.
    std::string out = Concat("{\"name\": ", Json(clip.name()).dump(), ", \"length\": ", Number(clip.length()).dump(),
                             ",\n \"tracks\": [");
    const char* trackSeparator = "\n";
    for (const ClipTrack& t : clip.tracks()) {
        out += Concat(trackSeparator, "  {\"path\": ", Json(t.path).dump());
        trackSeparator = ",\n";
        // Linear is what the reader assumes, so only step is written.
        if (t.interpolation == KeyInterpolation::Step) out += ", \"interpolation\": \"step\"";
        auto rows = [&](const char* key, const Json& keys) {
            // Empty lists are left out, as the reader takes an absent list for an empty one.
            if (!keys.empty()) out += Concat(",\n   \"", key, "\": ", keys.dump(-1, ' ', false));
        };
        Json position = Json::array(), euler = Json::array(), quaternion = Json::array(), scale = Json::array();
        for (const Vec3Key& k : t.position) position.push_back(Row(k.time, {k.value.x, k.value.y, k.value.z}));
        for (const QuatKey& k : t.rotation) {
            Vec3 e;
            // Decided key by key: one track may write some keys as Euler degrees, which are easier
            // to edit, and the rest as quaternions. Each row carries its own time, so the split
            // loses nothing.
            if (ExactEuler(k.value, e))
                euler.push_back(Row(k.time, {e.x, e.y, e.z}));
            else if (const Quat p = Unnormalised(k.value); true)
                quaternion.push_back(Row(k.time, {p.x, p.y, p.z, p.w}));
        }
        for (const Vec3Key& k : t.scale) scale.push_back(Row(k.time, {k.value.x, k.value.y, k.value.z}));
        rows("position", position);
        rows("rotation", euler);
        rows("quaternion", quaternion);
        rows("scale", scale);
        out += "}";
    }
    Json events = Json::array();
    // The time is the normalised one, as ReadClip expects. The library's default object type sorts
    // its members, so they appear as name, parameter, time.
    for (const ClipEvent& e : clip.events())
        events.push_back({{"time", Number(e.normalizedTime)}, {"name", e.name}, {"parameter", Number(e.parameter)}});
    out += Concat("],\n \"events\": ", events.dump(), "}\n");
    return out;
}

}  // namespace engine
