#pragma once
// How much multisampling to ask of a graphics renderer, from its name (GL_RENDERER, or WebGL's unmasked
// renderer). A renderer that draws on the CPU pays for every sample in frame time, and on a phone-sized
// picture 4x multisampling there costs more than the rest of the frame; a GPU does it nearly free.
#include <string_view>

namespace engine {

/// True for the renderers that draw in software: SwiftShader, llvmpipe, softpipe and the like.
bool IsSoftwareRenderer(std::string_view renderer);
/// 0 for a software renderer, 4 otherwise (an unknown name counts as a GPU).
int MultisampleSamples(std::string_view renderer);

}  // namespace engine
