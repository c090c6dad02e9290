/*
 * Converts single JSON values into the fields of a look record and reports those that do not fit.
 * The header's templates walk records and lists and pick the Value overload by the field's type.
 * Numbers, texts, vectors and colours are checked first and assigned last, so a refused one leaves
 * its field as it was; a placement is built aside and then replaces the old one. After a problem,
 * reading continues with the next field, and RefuseUnknown closes each record.
 */
#include "game/looks/LookReader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/content/Palette.h"

namespace {

using Json = nlohmann::json;

std::string Describe(const Json& j) {
    switch (j.type()) {
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::string:
            return "a text";
        case Json::value_t::boolean:
            return "true or false";
        case Json::value_t::null:
            return "null";
        // The JSON library keeps signed, unsigned and floating numbers as separate kinds; they
        // share this wording.
        default:
            return "a number";
    }
}

// "#RRGGBB", "#RRGGBB 0.32", "coins", "ink 0.18"; the alpha is read as the compiler reads a float literal, so
// a colour written here is the very colour the same text in code would be.
bool ParseColour(const std::string& text, engine::Vec4& out) {
    // Without a space, find gives npos and substr takes the whole text, so "coins" is a name with
    // no alpha; "ink 0.18" splits into "ink" and "0.18".
    const size_t space = text.find(' ');
    const std::string name = text.substr(0, space);
    engine::Vec4 colour;
    if (!name.empty() && name[0] == '#') {
        // The fixed length of 7 leaves the space as the one way to give an alpha: "#RRGGBBAA" is
        // refused.
        if (name.size() != 7 || !engine::ui::ParseHtmlColor(name, colour)) return false;
    } else if (!palette::Named(name, colour)) {
        return false;
    }
    if (space != std::string::npos) {
        const std::string alpha = text.substr(space + 1);
        char* end = nullptr;
        const float a = std::strtof(alpha.c_str(), &end);
        // strtof must use up the text, so "0.3x" fails. An empty alpha ("ink ") would pass that
        // test as 0 and needs its own check. The negated range also refuses NaN, for which both
        // comparisons are false.
        if (alpha.empty() || *end != '\0' || !(a >= 0.f && a <= 1.f)) return false;
        colour.w = a;
    }
    out = colour;
    return true;
}

}  // namespace

void LookReader::Problem(const std::string& path, const std::string& what) {
    problems_.push_back(file_ + ": " + (path.empty() ? "/" : path) + ": " + what);
}

void LookReader::RefuseUnknown() {
    // Must run after Visit and before the frame is popped: only then does seen hold every key the
    // record asked for, including optional ones the file leaves out.
    const Frame& f = frames_.back();
    for (auto it = f.object->begin(); it != f.object->end(); ++it)
        if (std::find(f.seen.begin(), f.seen.end(), it.key()) == f.seen.end())
            Problem(f.path.empty() ? it.key() : f.path + "." + it.key(), "unknown field");
}

void LookReader::Value(const Json& j, const std::string& path, float& out) {
    if (!j.is_number()) return Problem(path, "expected a number, found " + Describe(j));
    const double v = j.get<double>();
    // Tested after narrowing: 1e39 is finite as a double but infinite as a float.
    if (!std::isfinite(float(v))) return Problem(path, "the number is out of range");
    out = float(v);
}

void LookReader::Value(const Json& j, const std::string& path, int& out) {
    // A number written 2.0 is a floating one to the library and is refused; it has to be written
    // 2.
    if (!j.is_number_integer()) return Problem(path, "expected a whole number, found " + Describe(j));
    const auto v = j.get<long long>();
    if (v < -1000000 || v > 1000000) return Problem(path, "the number is out of range");
    out = int(v);
}

void LookReader::Value(const Json& j, const std::string& path, bool& out) {
    if (!j.is_boolean()) return Problem(path, "expected true or false, found " + Describe(j));
    out = j.get<bool>();
}

void LookReader::Value(const Json& j, const std::string& path, std::string& out) {
    if (!j.is_string()) return Problem(path, "expected a text, found " + Describe(j));
    out = j.get<std::string>();
}

// n indexes kShapes, so it may be 3 at most, and out needs room for n floats.
bool LookReader::Numbers(const Json& j, const std::string& path, float* out, size_t n) {
    static const char* const kShapes[] = {"", "[x]", "[x, y]", "[x, y, z]"};
    bool ok = j.is_array() && j.size() == n;
    for (size_t i = 0; ok && i < n; ++i) ok = j[i].is_number() && std::isfinite(float(j[i].get<double>()));
    if (!ok) {
        Problem(path, std::string("expected ") + kShapes[n]);
        return false;
    }
    // A second pass, so that out is written only once all n items have passed.
    for (size_t i = 0; i < n; ++i) out[i] = float(j[i].get<double>());
    return true;
}

void LookReader::Value(const Json& j, const std::string& path, engine::Vec2& out) {
    float v[2];
    if (Numbers(j, path, v, 2)) out = {v[0], v[1]};
}

void LookReader::Value(const Json& j, const std::string& path, engine::Vec3& out) {
    float v[3];
    if (Numbers(j, path, v, 3)) out = {v[0], v[1], v[2]};
}

void LookReader::Value(const Json& j, const std::string& path, engine::Vec4& out) {
    if (!j.is_string() || !ParseColour(j.get<std::string>(), out))
        Problem(path, "expected a colour (\"#RRGGBB\", a palette name, either with an alpha after a space)");
}

void LookReader::Value(const Json& j, const std::string& path, engine::ui::Placement& out) {
    if (!j.is_object()) return Problem(path, "expected a placement (an object), found " + Describe(j));
    // Starts from a fresh placement, not from out: an optional key that is left out gets
    // Placement's default, not the value the record held.
    engine::ui::Placement p;
    auto field = [&](const char* key) { return path + "." + key; };
    if (auto fill = j.find("fill"); fill != j.end()) {
        float v[4];
        if (!fill->is_array() || fill->size() != 4)
            return Problem(field("fill"), "expected [left, bottom, right, top]");
        for (size_t i = 0; i < 4; ++i) {
            if (!(*fill)[i].is_number()) return Problem(field("fill"), "expected [left, bottom, right, top]");
            v[i] = float((*fill)[i].get<double>());
        }
        if (j.size() != 1) return Problem(path, "\"fill\" goes alone");
        out = engine::ui::Placement::Fill(v[0], v[1], v[2], v[3]);
        return;
    }
    // An unknown key is reported without stopping, so the known ones are still checked and taken.
    static const char* const kKeys[] = {"anchor", "anchorMin", "anchorMax", "pivot", "position", "size"};
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find_if(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return it.key() == k; }) ==
            std::end(kKeys))
            Problem(field(it.key().c_str()), "unknown field");
    if (j.contains("anchor") && (j.contains("anchorMin") || j.contains("anchorMax")))
        return Problem(path, "\"anchor\" sets anchorMin and anchorMax (and the pivot): give one or the others");
    // The default pivot also serves as the default anchor when no "anchor" is given.
    engine::Vec2 anchor = p.pivot;
    if (j.contains("anchor")) Value(j["anchor"], field("anchor"), anchor);
    // Has to come before the single keys, which override it. With "anchor" [0.5, 0.5] and "pivot"
    // [0.5, 0], both anchors stay at [0.5, 0.5] and only the pivot becomes [0.5, 0].
    p.anchorMin = p.anchorMax = p.pivot = anchor;
    if (j.contains("anchorMin")) Value(j["anchorMin"], field("anchorMin"), p.anchorMin);
    if (j.contains("anchorMax")) Value(j["anchorMax"], field("anchorMax"), p.anchorMax);
    if (j.contains("pivot")) Value(j["pivot"], field("pivot"), p.pivot);
    if (j.contains("position")) Value(j["position"], field("position"), p.position);
    if (j.contains("size")) Value(j["size"], field("size"), p.size);
    out = p;
}
