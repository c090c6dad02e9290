#include "game/ui/LanguageTable.h"

#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::json;

// A cursor over a document already known to be valid JSON: only what the walk needs.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    void SkipSpace() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }
    char Peek() {
        SkipSpace();
        return at_ < text_.size() ? text_[at_] : '\0';
    }
    void Take() { ++at_; }
    /// The characters between the quotes of the string at the cursor, still escaped.
    std::string_view RawString() {
        const size_t start = ++at_;  // past the opening quote
        while (at_ < text_.size() && text_[at_] != '"') at_ += text_[at_] == '\\' ? 2 : 1;
        return text_.substr(start, at_++ - start);
    }
    /// The whole value at the cursor (a string with its quotes, a number, a literal, an array or object).
    std::string_view RawValue() {
        SkipSpace();
        const size_t start = at_;
        int depth = 0;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '"') {
                RawString();
                if (depth == 0) break;
                continue;
            }
            if (c == '{' || c == '[') ++depth;
            if (c == '}' || c == ']') {
                if (depth == 0) break;  // the end of the enclosing object
                if (--depth == 0) {
                    ++at_;
                    break;
                }
            }
            if (c == ',' && depth == 0) break;
            ++at_;
        }
        return text_.substr(start, at_ - start);
    }

private:
    std::string_view text_;
    size_t at_ = 0;
};

}  // namespace

bool LanguageTable::Read(std::string_view text, Dictionary& out, std::vector<std::string>& problems) {
    out.clear();
    // The library checks the whole document first, so that the walk below only meets valid JSON.
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& e) {  // parse_error, and out_of_range for numbers such as 1e400
        problems.push_back(std::string("not valid JSON: ") + e.what());
        return false;
    }
    if (!document.is_object()) {
        problems.push_back("expected one JSON object of texts, found " + std::string(document.type_name()));
        return false;
    }
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark, as some editors save
    Scanner scan(text);
    scan.Peek();
    scan.Take();  // '{'
    while (scan.Peek() == '"') {
        const std::string_view name = scan.RawString();
        scan.Peek();
        scan.Take();  // ':'
        const std::string_view value = scan.RawValue();
        if (scan.Peek() == ',') scan.Take();
        if (name.empty()) continue;
        const json parsed = json::parse(value);
        if (!parsed.is_string()) {
            std::string problem = "member '";
            problem.append(name).append("': expected a text, found ").append(parsed.type_name());
            problems.push_back(std::move(problem));
            continue;
        }
        out[std::string(name)] = parsed.get<std::string>();
    }
    return true;
}
