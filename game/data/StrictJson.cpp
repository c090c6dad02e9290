#include "game/data/StrictJson.h"

#include <set>

#include "game/data/JsonReader.h"

namespace {

using json = nlohmann::json;

// The longest path a problem line shows whole; a longer one keeps its two ends.
constexpr size_t kShownPathChars = 200;

std::string Shown(const std::string& path) {
    if (path.size() <= kShownPathChars) return path;
    const size_t end = kShownPathChars / 2;
    return path.substr(0, end) + "..." + path.substr(path.size() - end);
}

// Walks the text once and reports the keys repeated within one object, each at its JSON path. The path of
// the value being read is kept as one string that each key or element rewrites from its container's
// length on, so that the work grows with the text and not with its depth.
class RepeatedKeys : public nlohmann::json_sax<json> {
public:
    RepeatedKeys(std::vector<std::string>& problems, StrictJson::Work* work) : problems_(problems), work_(work) {}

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
        path_.erase(object.pathLength);
        Append(object.pathLength == 0 ? key : "." + key);  // as JsonReader::Join writes it
        if (!object.keys.insert(key).second && object.reported.insert(key).second) Report();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

    /// The line for the repeats beyond those listed.
    void Finish() {
        if (unlisted_ > 0) problems_.push_back("and " + std::to_string(unlisted_) + " more keys given more than once");
    }

private:
    struct Frame {
        bool object;
        size_t pathLength;  // of the container's own path, which its members' paths extend
        std::set<std::string> keys, reported;
        size_t index = 0;  // the element being read (arrays)
    };

    void Append(const std::string& part) {
        path_ += part;
        if (work_) work_->pathChars += part.size();
    }
    void Report() {
        if (listed_ == StrictJson::kListedRepeats) {
            ++unlisted_;
            return;
        }
        ++listed_;
        problems_.push_back(Shown(path_) + ": given more than once");
    }
    bool Value() {
        if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
        return true;
    }
    bool Open(bool object) {
        // In an array, the container's path is its element's; in an object, the key's, already written.
        if (!frames_.empty() && !frames_.back().object) {
            path_.erase(frames_.back().pathLength);
            Append("[" + std::to_string(frames_.back().index) + "]");
        }
        frames_.push_back(Frame{object, path_.size(), {}, {}, 0});
        return true;
    }
    bool Close() {
        frames_.pop_back();
        return Value();
    }

    std::vector<Frame> frames_;
    std::string path_;
    size_t listed_ = 0, unlisted_ = 0;
    std::vector<std::string>& problems_;
    StrictJson::Work* work_;
};

}  // namespace

bool StrictJson::Parse(std::string_view text, json& out, std::vector<std::string>& problems, Work* work) {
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
    RepeatedKeys repeated(problems, work);
    json::sax_parse(text, &repeated);
    repeated.Finish();
    return true;
}
