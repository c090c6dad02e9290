#pragma once
// How many samples a pixel of the game's picture gets, decided from the renderer that draws it. A GPU
// smooths edges with 4x multisampling at little cost; a renderer that runs on the CPU (Mesa's llvmpipe,
// softpipe and swrast, SwiftShader, the system's own fallbacks) pays for every sample with the frame's
// time and compiles slower shader paths for it, so it draws without. An explicit choice (--msaa) wins.
//
//   const int samples = engine::ChooseSamples(glRendererString, explicitChoice);
//
// Pure functions of the renderer's name (GL_RENDERER, or a browser's unmasked renderer), so that the
// desktop's window and a browser's probe decide alike.
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

/// The sample counts an explicit choice may name.
constexpr int kSampleChoices[] = {0, 2, 4};
/// What a hardware GPU gets unless told otherwise.
constexpr int kGpuSamples = 4;

/// True when `renderer` (GL_RENDERER) names a renderer that draws on the CPU.
bool SoftwareRenderer(std::string_view renderer);
/// The samples to draw with: `chosen` when given, else kGpuSamples on a GPU and none on a software renderer.
int ChooseSamples(std::string_view renderer, std::optional<int> chosen);
/// True when `samples` is one of kSampleChoices.
bool SampleChoiceValid(int samples);

/// The file in the player's folder that keeps an explicit choice (its number alone), read before anything
/// else at start: the window opens before the store, which may wait on another program.
constexpr const char* kSampleChoiceFile = "msaa";
/// The choice kept in `folder`, if any; a damaged file is logged and ignored.
std::optional<int> KeptSampleChoice(const std::filesystem::path& folder);
/// Keeps `samples` for later runs, or forgets the kept choice (nullopt); false (and a log line) on failure.
bool KeepSampleChoice(const std::filesystem::path& folder, std::optional<int> samples);

}  // namespace engine
