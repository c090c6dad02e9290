/*
 * Makes text fit for a log line by copying it byte by byte and replacing control characters with
 * visible \xNN escapes.
 */
#include "engine/log/Printable.h"

#include <cstdio>

namespace engine {

namespace {

void Escape(unsigned char c, std::string& out) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
    out += escaped;
}

}  // namespace

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        // U+0080..U+009F (C2 80..C2 9F) include CSI, which some terminals obey like ESC [.
        if (c == 0xc2 && i + 1 < text.size()) {
            auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9f) {
                Escape(c, out);
                Escape(next, out);
                // Skips the second byte, which has been written already.
                ++i;
                continue;
            }
        }
        if (c < 0x20 || c == 0x7f)
            Escape(c, out);
        else
            out += static_cast<char>(c);
    }
    return out;
}

}  // namespace engine
