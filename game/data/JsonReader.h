#pragma once
// Reads typed fields out of JSON objects and reports every problem as one line that names its JSON path
// ("levels[3].waves[1]: expected a whole number, found a string"). A field that is missing or of the
// wrong type keeps the value it had.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

class JsonReader {
public:
    using json = nlohmann::json;
    enum class Need { Required, Optional };

    explicit JsonReader(std::vector<std::string>& problems) : problems_(problems) {}

    void Int(const json& object, const std::string& path, const char* key, int& out, Need need = Need::Required);
    void Float(const json& object, const std::string& path, const char* key, float& out, Need need = Need::Required);
    void Text(const json& object, const std::string& path, const char* key, std::string& out,
              Need need = Need::Required);
    void Ints(const json& object, const std::string& path, const char* key, std::vector<int>& out,
              Need need = Need::Required);
    void Floats(const json& object, const std::string& path, const char* key, std::vector<float>& out,
                Need need = Need::Required);

    /// The member `key` of `object`, or nullptr (reported as missing when required).
    const json* Member(const json& object, const std::string& path, const char* key, Need need);
    /// Records "<path>: <what>".
    void Problem(const std::string& path, const std::string& what);

    /// "levels" under the root, "levels[3].waves" below it.
    static std::string Join(const std::string& path, const char* key);
    static std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }
    /// "a string", "an array", "null", ... for messages.
    static std::string Describe(const json& value);

private:
    bool ReadInt(const json& value, const std::string& path, int& out);
    bool ReadFloat(const json& value, const std::string& path, float& out);
    std::vector<std::string>& problems_;
};
