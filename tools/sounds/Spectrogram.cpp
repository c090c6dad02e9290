/*
 * Cuts a clip's first channel into 1024-sample Hann windows and runs each through one shared
 * in-place FFT. From there the spectra either become the columns of a picture, coloured relative
 * to the clip's own loudest point, or are summed as power to give the fraction above a frequency.
 * Nothing is kept between calls.
 */
#include "tools/sounds/Spectrogram.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "engine/render/Png.h"

namespace {

// Must stay a power of two, because Fft halves and doubles its way through the length.
constexpr int kWindow = 1024;
constexpr int kRows = 256;
constexpr double kTopHz = 16000;

void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Bit-reversal reordering: j counts with its bits mirrored, so for n = 8 index 1 swaps with 4.
    // Testing i < j swaps each pair once, not back again.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wn = 1;
            for (size_t k = 0; k < len / 2; ++k, wn *= w) {
                const auto u = a[i + k], v = a[i + k + len / 2] * wn;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

}  // namespace

bool SaveSpectrogram(const engine::AudioClip& clip, const std::string& file) {
    const std::vector<float> s = clip.Floats();
    const int channels = clip.channels();
    const size_t frames = clip.frames();
    // Also keeps the unsigned subtraction below from wrapping.
    if (frames < kWindow) return false;
    // A column about every 128 frames, up to 1200; the hop then stretches to reach the clip's end.
    // 44100 frames give 337 columns, 128.2 apart.
    const int columns = static_cast<int>(std::min<size_t>(1200, (frames - kWindow) / 128 + 1));
    const double hop = static_cast<double>(frames - kWindow) / std::max(1, columns - 1);
    std::vector<double> db(static_cast<size_t>(columns) * kRows);
    std::vector<std::complex<double>> a(kWindow);
    for (int c = 0; c < columns; ++c) {
        const auto start = static_cast<size_t>(c * hop);
        for (int i = 0; i < kWindow; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (kWindow - 1));
            a[i] = hann * s[(start + i) * channels];
        }
        Fft(a);
        for (int row = 0; row < kRows; ++row) {
            const double hz = kTopHz * (kRows - 1 - row) / (kRows - 1);
            // Capped at the Nyquist bin: at 22050 Hz the top row would ask for bin 743 and gets
            // 512.
            const auto bin = std::min<size_t>(kWindow / 2, static_cast<size_t>(hz / clip.sampleRate() * kWindow));
            db[static_cast<size_t>(row) * columns + c] = 20 * std::log10(std::abs(a[bin]) + 1e-9);
        }
    }
    // 60 dB below the loudest point is black.
    const double top = *std::max_element(db.begin(), db.end());
    std::vector<uint8_t> rgba(db.size() * 4);
    for (size_t i = 0; i < db.size(); ++i) {
        const double level = std::clamp((db[i] - top + 60) / 60, 0.0, 1.0);
        // Red saturates first, then green: 30 dB below the top is level 0.5, giving about (255,
        // 102, 38).
        rgba[4 * i] = static_cast<uint8_t>(255 * std::min(1.0, 2 * level));
        rgba[4 * i + 1] = static_cast<uint8_t>(255 * std::clamp(2 * level - 0.6, 0.0, 1.0));
        rgba[4 * i + 2] = static_cast<uint8_t>(255 * level * level * 0.6);
        rgba[4 * i + 3] = 255;
    }
    return engine::SavePng(file, columns, kRows, rgba);
}

double ShareAbove(const engine::AudioClip& clip, double hz) {
    // Hann windows overlapping by half, their power spectra summed.
    const std::vector<float> s = clip.Floats();
    const int channels = clip.channels();
    const size_t frames = clip.frames();
    std::vector<std::complex<double>> a(kWindow);
    // Rounds down: 300 Hz at 44100 Hz gives 6, so counting starts at bin 7.
    const size_t cut = static_cast<size_t>(hz / clip.sampleRate() * kWindow);
    double above = 0, all = 0;
    for (size_t start = 0; start < frames; start += kWindow / 2) {
        for (int i = 0; i < kWindow; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (kWindow - 1));
            // Zeros past the end let short clips and tails count.
            a[i] = start + i < frames ? hann * s[(start + i) * channels] : 0.0;
        }
        Fft(a);
        // Bin 0 is skipped so a constant offset does not count as energy.
        for (size_t bin = 1; bin <= kWindow / 2; ++bin) {
            const double power = std::norm(a[bin]);
            all += power;
            if (bin > cut) above += power;
        }
    }
    // A silent or empty clip gives 0 instead of dividing by zero.
    return all > 0 ? above / all : 0.0;
}
