#include "engine/text/LineBreaker.h"

#include "engine/text/Utf8.h"

namespace engine {

namespace {

// Trailing spaces do not count against the width and are not drawn.
std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Lays out one paragraph (no "\n") into `out`.
void BreakParagraph(std::string_view para, float maxWidth, const TextWidthFn& width,
                    std::vector<std::string_view>& out) {
    size_t start = 0;
    while (start < para.size()) {
        while (start < para.size() && para[start] == ' ') ++start;  // a line never starts with a space
        if (start >= para.size()) break;
        size_t lastBreak = std::string_view::npos;  // best break seen so far: the line ends just before it
        size_t i = start;
        size_t fitEnd = start;  // end of the longest prefix that fits
        char32_t prev = 0;
        bool overflow = false;
        while (i < para.size()) {
            size_t at = i;
            char32_t cp = DecodeUtf8(para, i);
            if (at > start) {
                const bool betweenCjk = (IsCjk(cp) || IsCjk(prev)) && !IsNoLineStart(cp) && cp != ' ';
                if (cp == ' ' || betweenCjk) lastBreak = at;
            }
            if (cp != ' ' && width(TrimRight(para.substr(start, i - start))) > maxWidth && at > start) {
                overflow = true;
                break;
            }
            fitEnd = i;
            prev = cp;
        }
        if (!overflow) {
            out.push_back(TrimRight(para.substr(start)));
            return;
        }
        const size_t end = lastBreak != std::string_view::npos ? lastBreak : fitEnd;
        out.push_back(TrimRight(para.substr(start, end - start)));
        start = end;
    }
}

}  // namespace

std::vector<std::string_view> BreakLines(std::string_view text, float maxWidth, const TextWidthFn& width) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        const std::string_view para =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (maxWidth <= 0.f || para.empty()) {
            lines.push_back(para);
        } else {
            const size_t before = lines.size();
            BreakParagraph(para, maxWidth, width, lines);
            if (lines.size() == before) lines.push_back(para.substr(0, 0));  // only spaces: one empty line
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace engine
