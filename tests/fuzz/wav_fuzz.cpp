#include "platform/wav.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

constexpr int OutputRate = 22050;

}  // namespace

// The input is a whole WAV file, as the player would find it on disk.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const std::uint8_t> file(data, size);
    const auto info = qv::ParseWavHeader(file);
    if (info) {
        // Every frame the header vouches for lies inside the file, and there is at most a minute of them.
        Check(info->dataOffset <= size);
        Check(info->frames <= (size - info->dataOffset) / std::size_t(info->blockAlign));
        Check(info->frames <= std::size_t(qv::WavMaxSeconds) * std::size_t(info->rate));
    }
    const auto sound = qv::DecodeWav(file, OutputRate);
    Check(sound.has_value() == info.has_value());
    if (sound)
        Check(sound->size() <= std::size_t(qv::WavMaxSeconds + 1) * OutputRate);
    return 0;
}
