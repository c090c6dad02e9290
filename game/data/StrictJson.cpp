/*
 * Parses a JSON text in up to three steps: a search for NUL bytes, a normal parse into the output,
 * then a second pass over the same text to find repeated keys. The second pass is needed because
 * the parsed value no longer shows that a key came twice. It keeps a stack with one frame per open
 * object or array, from which it builds the path of a repeat.
 */
#include "game/data/StrictJson.h"

#include <set>

#include "game/data/JsonReader.h"

namespace {

using json = nlohmann::json;

// Walks the text once and reports the keys repeated within one object, each at its JSON path.
class RepeatedKeys : public nlohmann::json_sax<json> {
public:
    explicit RepeatedKeys(std::vector<std::string>& problems) : problems_(problems) {}

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(true); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& key) override {
        Frame& object = frames_.back();
        object.key = key;
        // The second set limits a key to one problem per object: in {"a":1,"a":2,"a":3} the second
        // "a" is reported, the third is not.
        if (!object.keys.insert(key).second && object.reported.insert(key).second)
            problems_.push_back(Path() + ": given more than once");
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    struct Frame {
        bool object;
        std::set<std::string> keys, reported;
        std::string key;   // the member being read (objects)
        size_t index = 0;  // the element being read (arrays)
    };

    // The path of the value being read: "levels[2].waves".
    std::string Path() const {
        std::string path;
        for (const Frame& frame : frames_)
            path = frame.object ? JsonReader::Join(path, frame.key.c_str()) : JsonReader::Index(path, frame.index);
        return path;
    }
    bool Value() {
        // Counts a finished element of an array; in an object the next key() moves the path on
        // instead.
        if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
        return true;
    }
    bool Open(bool object) {
        frames_.push_back(Frame{object, {}, {}, {}, 0});
        return true;
    }
    bool Close() {
        // The frame goes first, so that the closed object or array counts as one element of the
        // array around it.
        frames_.pop_back();
        return Value();
    }

    std::vector<Frame> frames_;
    std::vector<std::string>& problems_;
};

}  // namespace

bool StrictJson::Parse(std::string_view text, json& out, std::vector<std::string>& problems) {
    if (size_t nul = text.find('\0'); nul != std::string_view::npos) {
        problems.push_back("does not parse: a NUL byte at offset " + std::to_string(nul) + " (JSON text has none)");
        return false;
    }
    try {
        out = json::parse(text);
    } catch (const json::exception& e) {  // parse_error, and out_of_range for numbers such as 1e400
        problems.push_back(std::string("does not parse: ") + e.what());
        return false;
    }
    RepeatedKeys repeated(problems);
    // The text has parsed once already, so this pass meets no syntax error.
    json::sax_parse(text, &repeated);
    return true;
}
