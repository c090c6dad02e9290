#pragma once
// Breaks UTF-8 text into lines no wider than a width. Latin text breaks at
// spaces (the space is dropped); Chinese text may break between any two
// characters, except before closing punctuation; "\n" always breaks. A word
// longer than the line is cut between characters rather than overflowing.
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

/// Width in pixels of a piece of one line.
using TextWidthFn = std::function<float(std::string_view)>;

/// The lines of `text` (views into it) for a box `maxWidth` wide; maxWidth <= 0 breaks only at "\n".
std::vector<std::string_view> BreakLines(std::string_view text, float maxWidth, const TextWidthFn& width);

}  // namespace engine
