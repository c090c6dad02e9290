/*
 * Appends each mixed chunk to one growing buffer, two floats per frame.
 */
#include "engine/audio/OfflineMixer.h"

namespace engine {

void OfflineMixer::OnRendered(const float* stereo, int frames) {
    output_.insert(output_.end(), stereo, stereo + static_cast<size_t>(frames) * MixEngine::kChannels);
}

}  // namespace engine
