#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace qv {

// What a WAV file may hold and still be played; anything outside counts as unreadable.
inline constexpr int WavMinRate = 4000;
inline constexpr int WavMaxRate = 192000;
inline constexpr int WavMaxChannels = 8;
inline constexpr int WavMaxSeconds = 60;
// The most chunks walked before the data chunk, "fmt " included. A real file has a handful
// (fmt, fact, LIST, bext, cue, JUNK padding...); a file that holds more is not a sound file.
inline constexpr int WavMaxChunks = 64;

enum class WavSampleFormat { U8, S16, S24, S32, F32 };

// The header of a WAV file of integer or float PCM, every field checked.
struct WavInfo {
    int rate = 0;
    int channels = 0;
    WavSampleFormat format = WavSampleFormat::S16;
    int blockAlign = 0;
    std::size_t dataOffset = 0;  // where the first frame begins in the file
    std::size_t frames = 0;
};

// Reads the header of a whole WAV file: nothing when a field is out of bounds, the data
// chunk runs past the end of the file or comes after more than WavMaxChunks other chunks,
// or the sound is longer than WavMaxSeconds.
std::optional<WavInfo> ParseWavHeader(std::span<const std::uint8_t> file);

// The sound of a whole WAV file as mono signed 16-bit samples at `rate` frames a second,
// resampled by libsamplerate when the file has another rate, or nothing when the file cannot
// be read as a WAV.
std::optional<std::vector<std::int16_t>> DecodeWav(std::span<const std::uint8_t> file, int rate);

}  // namespace qv
