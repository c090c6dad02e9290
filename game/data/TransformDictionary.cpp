#include "game/data/TransformDictionary.h"

#include <climits>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/log/Log.h"
#include "game/data/StrictJson.h"

TransformDictionary::TransformDictionary(const ItemDictionary& dictionary) {
    for (const auto& [key, amount] : dictionary) {
        keys.push_back(key);
        values.push_back(amount);
    }
}

ItemDictionary TransformDictionary::ToDictionary() const {
    ItemDictionary out;
    for (size_t i = 0; i < keys.size() && i < values.size(); ++i) out[keys[i]] = values[i];
    return out;
}

namespace {

bool ValidUtf8(const std::string& text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

}  // namespace

std::string TransformDictionary::ToJson() const {
    // The members in this order and no white space: the stored text is part of the save format.
    // A key that is not UTF-8 cannot be written as JSON text; it is left out (with a log line)
    // rather than mangled, since two mangled keys would collide and make the whole text unreadable.
    nlohmann::ordered_json j;
    j["keys"] = nlohmann::ordered_json::array();
    j["values"] = nlohmann::ordered_json::array();
    for (size_t i = 0; i < keys.size() && i < values.size(); ++i) {
        if (!ValidUtf8(keys[i])) {
            engine::LogError("wallet: an item key that is not UTF-8 text is not stored");
            continue;
        }
        j["keys"].push_back(keys[i]);
        j["values"].push_back(values[i]);
    }
    return j.dump();
}

namespace {

bool Fail(std::string& why, std::string reason) {
    why = std::move(reason);
    return false;
}

}  // namespace

bool TransformDictionary::FromJson(std::string_view text, TransformDictionary& out, std::string& why) {
    nlohmann::json j;
    std::vector<std::string> problems;
    // A repeated member ("keys" twice) would leave it open which of the two lists was meant.
    if (!StrictJson::Parse(text, j, problems) || !problems.empty()) return Fail(why, problems.front());
    if (!j.is_object()) return Fail(why, "not a JSON object");
    auto keys = j.find("keys");
    auto values = j.find("values");
    if (keys == j.end() || !keys->is_array()) return Fail(why, "\"keys\" is not a list");
    if (values == j.end() || !values->is_array()) return Fail(why, "\"values\" is not a list");
    if (keys->size() != values->size())
        return Fail(why, std::to_string(keys->size()) + " keys but " + std::to_string(values->size()) + " values");
    TransformDictionary read;
    std::set<std::string> seen;
    for (const auto& k : *keys) {
        if (!k.is_string()) return Fail(why, "a key is not a text");
        if (!seen.insert(k.get<std::string>()).second)
            return Fail(why, "the key \"" + k.get<std::string>() + "\" repeats");
        read.keys.push_back(k.get<std::string>());
    }
    for (const auto& v : *values) {
        bool whole = v.is_number_integer() && !v.is_number_unsigned();
        if (v.is_number_unsigned()) whole = v.get<unsigned long long>() <= INT_MAX;
        long long n = whole ? v.get<long long>() : 0;
        if (!whole || n < INT_MIN || n > INT_MAX) return Fail(why, "an amount is not a 32-bit whole number");
        read.values.push_back(static_cast<int>(n));
    }
    out = std::move(read);
    return true;
}
