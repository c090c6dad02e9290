#pragma once
// A picture of a sound's spectrum over time (time to the right, 0 to 16 kHz upwards, loudness as
// brightness), to look at what one cannot listen to.
#include <string>

#include "engine/audio/AudioClip.h"

/// Saves the clip's spectrogram as a PNG; false on failure.
bool SaveSpectrogram(const engine::AudioClip& clip, const std::string& file);
