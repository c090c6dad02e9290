#pragma once
// UTF-8 helpers for text layout: decoding one code point at a time and telling
// which characters may be broken between (Chinese, Japanese, Korean ideographs).
#include <cstddef>
#include <string_view>

namespace engine {

/// Decodes the code point at `text[i]` and moves `i` past it; malformed bytes give U+FFFD and advance by one.
char32_t DecodeUtf8(std::string_view text, size_t& i);
/// True for ideographs, kana, hangul and full-width forms: text may break before and after them.
bool IsCjk(char32_t cp);
/// True for punctuation that must not start a line (closing marks such as "，。！？)」").
bool IsNoLineStart(char32_t cp);

}  // namespace engine
