#include "engine/platform/DrawingQuality.h"

#include "engine/platform/Antialiasing.h"

namespace engine {

// A 390 x 844 phone at ratio 3 has 3 million pixels. 1.2 million is its picture at ratio 1.9, which a
// phone's GPU fills without notice; 0.8 million (ratio 1.56) keeps SwiftShader within one refresh of a
// 540 x 960 window's frame on a busy machine, where 1.2 million takes two.
int MaxDrawnPixels(std::string_view renderer) { return SoftwareRenderer(renderer) ? 800'000 : 1'200'000; }

}  // namespace engine
