#include "platform/wav.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>

#include <samplerate.h>

namespace qv {
namespace {

// The resampler's quality for recordings not made at the output rate: its filter keeps the tones
// of speech and effects clean and removes what the output rate cannot hold.
constexpr int ResamplerQuality = SRC_SINC_FASTEST;

constexpr std::uint16_t TagPcm = 1;
constexpr std::uint16_t TagFloat = 3;
constexpr std::uint16_t TagExtensible = 0xFFFE;
// The 14 bytes that follow the format tag in the sub-format of an extensible header.
constexpr std::array<std::uint8_t, 14> ExtensibleGuidTail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                             0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Putting the bytes together by hand gives the same value on hosts of either byte order, and p
// needs no alignment.
std::uint16_t Le16(const std::uint8_t* p)
{
    return std::uint16_t(p[0] | p[1] << 8);
}

std::uint32_t Le32(const std::uint8_t* p)
{
    // Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// The array of 5 is four letters and the closing zero, which is not compared. The caller must have
// 4 readable bytes at p.
bool IdIs(const std::uint8_t* p, const char (&id)[5])
{
    return std::memcmp(p, id, 4) == 0;
}

// The fields of a "fmt " chunk, checked against each other and against the bounds.
std::optional<WavInfo> ParseFormat(const std::uint8_t* body, std::uint32_t size)
{
    if (size < 16)
        return std::nullopt;
    std::uint16_t tag = Le16(body);
    const int channels = Le16(body + 2);
    const std::uint32_t rate = Le32(body + 4);
    const std::uint32_t byteRate = Le32(body + 8);
    const int blockAlign = Le16(body + 12);
    const int bits = Le16(body + 14);
    // An extensible header keeps the real format tag in the first 2 bytes of its sub-format, at
    // offset 24; the fixed tail fills 26 to 39, hence the 40 bytes needed.
    if (tag == TagExtensible) {
        if (size < 40 || Le16(body + 16) < 22)
            return std::nullopt;
        // The valid bits are only checked; samples are still decoded at the full width of `bits`.
        const int validBits = Le16(body + 18);
        if (validBits == 0 || validBits > bits)
            return std::nullopt;
        if (!std::equal(ExtensibleGuidTail.begin(), ExtensibleGuidTail.end(), body + 26))
            return std::nullopt;
        tag = Le16(body + 24);
    }

    WavInfo info;
    if (tag == TagPcm && bits == 8)
        info.format = WavSampleFormat::U8;
    else if (tag == TagPcm && bits == 16)
        info.format = WavSampleFormat::S16;
    else if (tag == TagPcm && bits == 24)
        info.format = WavSampleFormat::S24;
    else if (tag == TagPcm && bits == 32)
        info.format = WavSampleFormat::S32;
    else if (tag == TagFloat && bits == 32)
        info.format = WavSampleFormat::F32;
    else
        return std::nullopt;
    if (channels < 1 || channels > WavMaxChannels)
        return std::nullopt;
    if (rate < std::uint32_t(WavMinRate) || rate > std::uint32_t(WavMaxRate))
        return std::nullopt;
    // Stereo 16-bit at 44100 must give a block of 4 bytes and 176400 bytes a second. With rate and
    // channels already bounded, the product fits 32 bits, and the block is at least 1 byte, so
    // later divisions by it are defined.
    if (blockAlign != channels * bits / 8 || byteRate != rate * std::uint32_t(blockAlign))
        return std::nullopt;
    info.rate = int(rate);
    info.channels = channels;
    info.blockAlign = blockAlign;
    return info;
}

// One sample as a signed 16-bit value; a float that is not a number is silence.
int SampleAt(const std::uint8_t* p, WavSampleFormat format)
{
    switch (format) {
    case WavSampleFormat::U8:
        // Unsigned 8-bit has its middle at 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
        // 32512.
        return (int(p[0]) - 128) * 256;
    case WavSampleFormat::S16:
        return std::int16_t(Le16(p));
    case WavSampleFormat::S24:
        // The wider integer formats keep their upper 16 bits; the low bytes are dropped without
        // rounding.
        return std::int16_t(Le16(p + 1));
    case WavSampleFormat::S32:
        return std::int16_t(Le16(p + 2));
    case WavSampleFormat::F32: {
        const float f = std::bit_cast<float>(Le32(p));
        // Infinities become 0 as well, instead of being clamped to full volume. 0.5 gives 16383.5,
        // rounded to 16384.
        return std::isfinite(f) ? int(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f)) : 0;
    }
    }
    return 0;
}

int BytesPerSample(WavSampleFormat format)
{
    switch (format) {
    case WavSampleFormat::U8:
        return 1;
    case WavSampleFormat::S16:
        return 2;
    case WavSampleFormat::S24:
        return 3;
    case WavSampleFormat::S32:
    case WavSampleFormat::F32:
        return 4;
    }
    return 1;
}

}  // namespace

std::optional<WavInfo> ParseWavHeader(std::span<const std::uint8_t> file)
{
    const std::size_t size = file.size();
    if (size < 12 || !IdIs(file.data(), "RIFF") || !IdIs(file.data() + 8, "WAVE"))
        return std::nullopt;
    std::optional<WavInfo> format;
    // The size the RIFF header claims is not trusted: the chunks are walked to the real end, and
    // no further than WavMaxChunks chunks before the data.
    std::size_t at = 12;
    for (int before = 0; before <= WavMaxChunks && size - at >= 8; ++before) {
        const std::uint8_t* chunk = file.data() + at;
        const std::uint32_t length = Le32(chunk + 4);
        const std::size_t body = at + 8;
        if (length > size - body)
            return std::nullopt;
        if (IdIs(chunk, "fmt ")) {
            format = ParseFormat(file.data() + body, length);
            if (!format)
                return std::nullopt;
        } else if (IdIs(chunk, "data")) {
            if (!format)
                return std::nullopt;
            format->dataOffset = body;
            format->frames = length / std::size_t(format->blockAlign);
            if (format->frames > std::size_t(WavMaxSeconds) * std::size_t(format->rate))
                return std::nullopt;
            return format;
        }
        // Chunks are padded to an even length.
        const std::size_t next = body + length + (length & 1U);
        if (next > size)
            return std::nullopt;
        at = next;
    }
    return std::nullopt;
}

std::optional<std::vector<std::int16_t>> DecodeWav(std::span<const std::uint8_t> file, int rate)
{
    const std::optional<WavInfo> info = ParseWavHeader(file);
    if (!info || rate < WavMinRate || rate > WavMaxRate)
        return std::nullopt;
    const int bytesPerSample = BytesPerSample(info->format);
    // One frame mixed down to mono.
    const auto mono = [&](std::uint64_t index) {
        const std::uint8_t* frame = file.data() + info->dataOffset + index * std::uint64_t(info->blockAlign);
        int sum = 0;
        for (int c = 0; c < info->channels; ++c)
            sum += SampleAt(frame + c * bytesPerSample, info->format);
        return sum / info->channels;
    };

    const std::uint64_t frames = info->frames;
    std::vector<std::int16_t> sound;
    if (info->rate == rate) {
        sound.reserve(std::size_t(frames));
        for (std::uint64_t i = 0; i < frames; ++i)
            sound.push_back(std::int16_t(mono(i)));
        return sound;
    }

    // The whole file goes through the resampler once, block by block, and its filter is flushed at
    // the end so that the last frames of the sound come out too.
    const std::unique_ptr<SRC_STATE, decltype(&src_delete)> resampler(src_new(ResamplerQuality, 1, nullptr),
                                                                      &src_delete);
    if (!resampler)
        return std::nullopt;
    const double ratio = double(rate) / double(info->rate);
    std::array<float, 4096> in{};
    std::array<float, 4096> out{};
    sound.reserve(std::size_t(double(frames) * ratio) + 1);
    std::uint64_t next = 0;
    long pending = 0;
    for (;;) {
        while (pending < long(in.size()) && next < frames)
            in[std::size_t(pending++)] = float(mono(next++)) / 32768.0f;
        SRC_DATA block{};
        block.data_in = in.data();
        block.input_frames = pending;
        block.data_out = out.data();
        block.output_frames = long(out.size());
        block.end_of_input = next == frames;
        block.src_ratio = ratio;
        if (src_process(resampler.get(), &block) != 0)
            return std::nullopt;
        const std::size_t made = sound.size();
        sound.resize(made + std::size_t(block.output_frames_gen));
        src_float_to_short_array(out.data(), sound.data() + made, int(block.output_frames_gen));
        std::copy(in.begin() + block.input_frames_used, in.begin() + pending, in.begin());
        pending -= block.input_frames_used;
        if (block.end_of_input && pending == 0 && block.output_frames_gen == 0)
            break;
    }
    return sound;
}

}  // namespace qv
