#pragma once
// A picture of a sound's spectrum over time (time to the right, 0 to 16 kHz upwards, loudness as
// brightness), to look at what one cannot listen to.
#include <string>

#include "engine/audio/AudioClip.h"

/// Saves the clip's spectrogram as a PNG; false on failure.
bool SaveSpectrogram(const engine::AudioClip& clip, const std::string& file);
/// The share (0..1) of the clip's energy above `hz`, over its whole length (what a small speaker can play
/// of it, for `hz` near 300).
double ShareAbove(const engine::AudioClip& clip, double hz);
