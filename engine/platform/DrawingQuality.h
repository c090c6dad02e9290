#pragma once
// How much drawing to ask of a graphics renderer, from its name (GL_RENDERER, or WebGL's unmasked
// renderer). A renderer that draws on the CPU pays for every sample and every pixel in frame time: on a
// phone-sized picture 4x multisampling there costs more than the rest of the frame, and a phone's full
// pixel density more than the game can spare. A GPU does both nearly free.
#include <string_view>

namespace engine {

/// True for the renderers that draw in software: SwiftShader, llvmpipe, softpipe and the like.
bool IsSoftwareRenderer(std::string_view renderer);
/// 0 for a software renderer, 4 otherwise (an unknown name counts as a GPU).
int MultisampleSamples(std::string_view renderer);
/// The most pixels a browser page's drawing buffer holds (the page scales the picture up past that):
/// about a phone's full density on a GPU, less in software.
int MaxDrawnPixels(std::string_view renderer);

}  // namespace engine
