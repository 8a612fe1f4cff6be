#pragma once
// Writes the synthesiser's output: 16-bit PCM mono WAV files.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tumble::synth {

/// The bytes of a 16-bit mono WAV file of `pcm` at `sampleRate`.
std::vector<uint8_t> wavBytes(const std::vector<int16_t>& pcm, int sampleRate);
/// Writes the file through a temporary beside it, so a reader never sees half a file; returns
/// false and sets `error` when it cannot.
bool writeWav(const std::filesystem::path& path, const std::vector<int16_t>& pcm, int sampleRate, std::string& error);

}  // namespace tumble::synth
