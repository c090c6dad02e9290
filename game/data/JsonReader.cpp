/*
 * Copies single fields and lists from a JSON tree into plain variables, checking type and range on
 * the way. The public readers fetch the value through Member and, for numbers, hand it to ReadInt
 * or ReadFloat, which write their output only on success. Failures become lines in the caller's
 * problem list, which must outlive the reader because it is held by reference.
 */
#include "game/data/JsonReader.h"

#include <cfloat>
#include <climits>
#include <cmath>

std::string JsonReader::Join(const std::string& path, const char* key) {
    return path.empty() ? std::string(key) : path + "." + key;
}

// Only numbers are dumped into the message. Strings, arrays and objects are named by kind, which
// keeps each problem short and on one line.
std::string JsonReader::Describe(const json& value) {
    switch (value.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "the whole number " + value.dump();
        case json::value_t::number_float:
            return "the number " + value.dump();
        default:
            return "an unreadable value";
    }
}

void JsonReader::Problem(const std::string& path, const std::string& what) { problems_.push_back(path + ": " + what); }

// A member whose value is null counts as present: it is returned, and the caller's type check
// reports it. The pointer refers into the caller's JSON tree and lives no longer than that.
const nlohmann::json* JsonReader::Member(const json& object, const std::string& path, const char* key, Need need) {
    auto it = object.find(key);
    if (it == object.end()) {
        if (need == Need::Required) Problem(Join(path, key), "missing");
        return nullptr;
    }
    return &*it;
}

bool JsonReader::ReadInt(const json& value, const std::string& path, int& out) {
    if (!value.is_number()) {
        Problem(path, "expected a whole number, found " + Describe(value));
        return false;
    }
    double d = value.get<double>();
    // A whole value written as a fraction passes, so 3.0 reads as 3 while 3.5 is reported.
    if (value.is_number_float() && d != std::floor(d)) {
        Problem(path, "expected a whole number, found " + Describe(value));
        return false;
    }
    // The unsigned test must come first, because is_number_integer is also true for unsigned
    // values. Read as a signed number, 18446744073709551615 would become -1 and seem to fit.
    bool fits = value.is_number_unsigned()  ? value.get<unsigned long long>() <= INT_MAX
                : value.is_number_integer() ? value.get<long long>() >= INT_MIN && value.get<long long>() <= INT_MAX
                                            : d >= INT_MIN && d <= INT_MAX;
    if (!fits) {
        Problem(path, value.dump() + " is outside the 32-bit range");
        return false;
    }
    // The casts run only after the range check, since converting an out-of-range double to int is
    // undefined.
    out = value.is_number_float() ? static_cast<int>(d) : static_cast<int>(value.get<long long>());
    return true;
}

bool JsonReader::ReadFloat(const json& value, const std::string& path, float& out) {
    if (!value.is_number()) {
        Problem(path, "expected a number, found " + Describe(value));
        return false;
    }
    double d = value.get<double>();
    // Checked before narrowing: 1e39 fits a double but not a float. Whole numbers are accepted
    // here too, so 12 reads as 12.0.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) {
        Problem(path, value.dump() + " is too large for a 32-bit number");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

void JsonReader::Int(const json& object, const std::string& path, const char* key, int& out, Need need) {
    if (const json* v = Member(object, path, key, need)) ReadInt(*v, Join(path, key), out);
}

void JsonReader::Float(const json& object, const std::string& path, const char* key, float& out, Need need) {
    if (const json* v = Member(object, path, key, need)) ReadFloat(*v, Join(path, key), out);
}

void JsonReader::Text(const json& object, const std::string& path, const char* key, std::string& out, Need need) {
    const json* v = Member(object, path, key, need);
    if (!v) return;
    if (!v->is_string()) return Problem(Join(path, key), "expected a string, found " + Describe(*v));
    out = v->get<std::string>();
}

void JsonReader::Ints(const json& object, const std::string& path, const char* key, std::vector<int>& out, Need need) {
    const json* v = Member(object, path, key, need);
    if (!v) return;
    std::string at = Join(path, key);
    if (!v->is_array()) return Problem(at, "expected an array, found " + Describe(*v));
    // Cleared only once the value is known to be an array, so any other type leaves the old list.
    // An empty array empties it without a report.
    out.clear();
    for (size_t i = 0; i < v->size(); ++i) {
        int n = 0;  // a bad element is left out: it refers to nothing
        // The path uses the position in the file, not in the result: ["x", 5] reports index 0 and
        // yields just 5.
        if (ReadInt((*v)[i], Index(at, i), n)) out.push_back(n);
    }
}

void JsonReader::Floats(const json& object, const std::string& path, const char* key, std::vector<float>& out,
                        Need need) {
    const json* v = Member(object, path, key, need);
    if (!v) return;
    std::string at = Join(path, key);
    if (!v->is_array()) return Problem(at, "expected an array, found " + Describe(*v));
    out.clear();
    for (size_t i = 0; i < v->size(); ++i) {
        float f = 0.f;  // a bad element reads as 0 so that the list stays paired with its partner list
        // The result is ignored on purpose: on failure f is still 0 and is pushed all the same.
        ReadFloat((*v)[i], Index(at, i), f);
        out.push_back(f);
    }
}
