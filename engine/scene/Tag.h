#pragma once
// A node's tag: a string that counts its changes, so that an answer found by tag (the main camera) can be
// kept until some node is retagged. It reads as the string it holds.
//
//   node->tag = "MainCamera";
//   if (node->tag == "MainCamera") ...
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace engine {

class Tag {
public:
    Tag(std::string_view value) : value_(value) {}  // NOLINT: implicit, like the string it stands for
    Tag(const char* value) : value_(value) {}       // NOLINT
    Tag& operator=(std::string_view value) {
        if (value_ != value) {
            value_.assign(value);
            ++retags_;
        }
        return *this;
    }
    Tag& operator=(const char* value) { return *this = std::string_view(value); }
    Tag& operator=(const std::string& value) { return *this = std::string_view(value); }
    Tag(const Tag&) = delete;
    Tag& operator=(const Tag& other) { return *this = other.str(); }

    const std::string& str() const { return value_; }
    operator const std::string&() const { return value_; }  // NOLINT: reads as its string
    operator std::string_view() const { return value_; }    // NOLINT
    friend bool operator==(const Tag& a, std::string_view b) { return a.value_ == b; }
    friend bool operator==(const Tag& a, const char* b) { return a.value_ == b; }
    friend bool operator==(const Tag& a, const std::string& b) { return a.value_ == b; }
    friend std::ostream& operator<<(std::ostream& out, const Tag& t) { return out << t.value_; }

    /// Changes of any tag so far, in the whole process.
    static uint64_t retags() { return retags_; }

private:
    friend class Node;
    /// A node taken from the reused ones starts untagged: no node that the scene holds changes.
    void Reset(std::string_view value) { value_.assign(value); }
    std::string value_;
    static inline uint64_t retags_ = 0;
};

}  // namespace engine
