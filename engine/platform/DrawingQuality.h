#pragma once
// How many pixels to ask of a graphics renderer, from its name (GL_RENDERER, or WebGL's unmasked renderer).
// A renderer that draws on the CPU pays for every pixel in frame time: a phone's full pixel density costs
// more there than the game can spare. A GPU fills it nearly free. (Its samples a pixel: Antialiasing.h.)
#include <string_view>

namespace engine {

/// The most pixels a browser page's drawing buffer holds (the page scales the picture up past that):
/// about a phone's full density on a GPU, less in software.
int MaxDrawnPixels(std::string_view renderer);

}  // namespace engine
