#pragma once
// Measures of a rendered mix (interleaved stereo float samples, full scale 1): what a test or a
// benchmark asks of a run's sound.
#include <cstddef>
#include <vector>

namespace tumble::mix {

/// The largest magnitude on either channel, in dB below full scale (-inf for silence).
double peakDbfs(const std::vector<float>& stereo);

/// Quiet windows of `windowSeconds`: true where the louder channel's RMS is below `floorDbfs`.
std::vector<bool> quietWindows(const std::vector<float>& stereo, int sampleRate, double windowSeconds,
                               double floorDbfs);

/// The longest run, in seconds, of quiet windows that `counts` marks (one entry per window; a
/// shorter mask counts no window past its end).
double longestQuiet(const std::vector<bool>& quiet, const std::vector<bool>& counts, double windowSeconds);

/// How alike two mono sounds are: the highest normalised correlation of their first `length`
/// samples over offsets of up to `maxLag` samples either way (1: the same sound).
double likeness(const std::vector<float>& a, const std::vector<float>& b, size_t length, size_t maxLag);

/// The mean of both channels of `stereo` from frame `from` for `frames` frames (fewer at its end).
std::vector<float> midOf(const std::vector<float>& stereo, size_t from, size_t frames);

}  // namespace tumble::mix
