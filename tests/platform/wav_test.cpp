/*
 * Checks the WAV reader on files built in memory: `ParseWavHeader` for the layouts and limits it
 * accepts or refuses, and `DecodeWav` for the samples it yields. The header tests run tables of
 * cases placed on a limit and just beyond it. The decoding tests feed constant levels, so that the
 * right output can be worked out by hand whatever the resampler does inside.
 */
#include "platform/wav.h"
#include "support/wav_files.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <span>

namespace qv {
namespace {

using test::Chunk;
using test::FmtBody;
using test::Le16;
using test::Le32;
using test::Wav;
using test::WavHeader;

// A view, not a copy. Passing a temporary is fine within one full expression, but the span must
// not be kept beyond it.
std::span<const std::uint8_t> Bytes(const QByteArray& b)
{
    return {reinterpret_cast<const std::uint8_t*>(b.constData()), size_t(b.size())};
}

// An extensible "fmt " body: the plain fields, then valid bits, channel mask and the sub-format.
QByteArray ExtensibleFmt(WavHeader h, std::uint32_t subFormat, std::uint32_t validBits)
{
    const std::uint32_t tag = h.tag;
    h.tag = 0xFFFE;
    const QByteArray guidTail = QByteArray::fromHex("000000001000800000aa00389b71");
    // 22 is the number of bytes that follow it: 2 for the valid bits, 4 for the channel mask and
    // 16 for the sub-format, which is the 2-byte code and the 14 bytes of `guidTail`.
    return FmtBody(h) + Le16(22) + Le16(validBits) + Le32(0) + Le16(tag == 0 ? subFormat : tag) + guidTail;
}

struct GoodCase {
    const char* what;
    QByteArray file;
    WavSampleFormat format;
    int channels;
    size_t frames;
};

TEST(WavHeader, ReadsEveryPcmLayoutItAllows)
{
    // Twelve bytes are six frames both for 16-bit mono and for 8-bit stereo, as either takes two
    // bytes a frame.
    const QByteArray sixFrames(6 * 2, '\1');
    const QByteArray fmt16 = Chunk("fmt ", FmtBody({}));
    // Frames are data bytes divided by channels times bytes per sample: 64 / (8 * 4) = 2 for the
    // float case, and 7 / 2 = 3 with a byte left over. RIFF chunks start at even offsets, so the
    // 3-byte list takes up four bytes and a reader that skips just three misses the data. The
    // hand-built files carry a RIFF size of 0, which must not matter.
    const GoodCase cases[] = {
        {"16-bit mono", Wav({}, sixFrames), WavSampleFormat::S16, 1, 6},
        {"8-bit stereo", Wav({.channels = 2, .bits = 8}, sixFrames), WavSampleFormat::U8, 2, 6},
        {"24-bit mono", Wav({.bits = 24}, QByteArray(9, '\1')), WavSampleFormat::S24, 1, 3},
        {"32-bit float, 8 channels", Wav({.channels = 8, .bits = 32, .tag = 3}, QByteArray(64, '\0')),
         WavSampleFormat::F32, 8, 2},
        {"a part frame at the end is left out", Wav({}, QByteArray(7, '\1')), WavSampleFormat::S16, 1, 3},
        {"a list chunk of odd length before the data",
         "RIFF" + Le32(0) + "WAVE" + fmt16 + Chunk("LIST", "abc") + Chunk("data", sixFrames),
         WavSampleFormat::S16, 1, 6},
        {"extensible PCM",
         "RIFF" + Le32(0) + "WAVE" + Chunk("fmt ", ExtensibleFmt({.bits = 24, .tag = 0}, 1, 20))
             + Chunk("data", QByteArray(9, '\1')),
         WavSampleFormat::S24, 1, 3},
        {"a minute at the lowest rate",
         Wav({.rate = WavMinRate, .bits = 8}, QByteArray(WavMaxSeconds * WavMinRate, '\x80')), WavSampleFormat::U8,
         1, size_t(WavMaxSeconds * WavMinRate)},
        {"the highest rate", Wav({.rate = WavMaxRate}, sixFrames), WavSampleFormat::S16, 1, 6},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto info = ParseWavHeader(Bytes(c.file));
        // An assertion, because the lines below dereference the result.
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->format, c.format);
        EXPECT_EQ(info->channels, c.channels);
        EXPECT_EQ(info->frames, c.frames);
        // A chunk's name and size take 8 bytes, so the name must stand 8 bytes before the data.
        // This checks the offset whatever chunks come first.
        EXPECT_EQ(c.file.mid(qsizetype(info->dataOffset) - 8, 4), "data");
    }
}

TEST(WavHeader, RefusesWhatLiesJustOutsideItsBounds)
{
    const QByteArray fmt = Chunk("fmt ", FmtBody({}));
    // At 8 bits mono one extra byte is one extra frame, the smallest step past a minute. The 17
    // valid bits exceed the default 16 by one. Cutting the fmt body to 14 bytes loses its last
    // field, the bits per sample. The oversized list starts its body at 12 + 24 + 8 = 44, and 44 +
    // 0xFFFFFFF0 wraps round to 28 in 32 bits, so a wrapped sum would look as if it lay inside the
    // file.
    const std::pair<const char*, QByteArray> cases[] = {
        {"a frame past a minute", Wav({.rate = WavMinRate, .bits = 8}, QByteArray(WavMaxSeconds * WavMinRate + 1, 0))},
        {"below the lowest rate", Wav({.rate = WavMinRate - 1}, QByteArray(4, 0))},
        {"above the highest rate", Wav({.rate = WavMaxRate + 1}, QByteArray(4, 0))},
        {"64-bit float", Wav({.bits = 64, .tag = 3}, QByteArray(8, 0))},
        {"a compressed format", Wav({.tag = 2}, QByteArray(4, 0))},
        {"extensible with a foreign sub-format",
         "RIFF" + Le32(0) + "WAVE" + Chunk("fmt ", ExtensibleFmt({.tag = 0}, 0x55, 16)) + Chunk("data", "abcd")},
        {"extensible with more valid bits than bits",
         "RIFF" + Le32(0) + "WAVE" + Chunk("fmt ", ExtensibleFmt({.tag = 1}, 1, 17)) + Chunk("data", "abcd")},
        {"data before fmt", "RIFF" + Le32(0) + "WAVE" + Chunk("data", "abcd") + fmt},
        {"no data chunk", "RIFF" + Le32(0) + "WAVE" + fmt},
        {"a chunk longer than the file", "RIFF" + Le32(0) + "WAVE" + fmt + "LIST" + Le32(0xFFFFFFF0) + "x"},
        {"a short fmt chunk", "RIFF" + Le32(0) + "WAVE" + Chunk("fmt ", FmtBody({}).left(14)) + Chunk("data", "ab")},
        {"not RIFF", "RIFX" + Wav({}, "abcd").mid(4)},
    };
    for (const auto& [what, file] : cases)
        EXPECT_FALSE(ParseWavHeader(Bytes(file)).has_value()) << what;
}

TEST(WavDecode, MixesChannelsResamplesAndSilencesFloatsThatAreNotNumbers)
{
    // Stereo at twice the output rate: left 8000, right 4000 in every frame, then a NaN frame.
    QByteArray stereo;
    for (int i = 0; i < 4400; ++i)
        stereo += Le16(8000) + Le16(4000);
    // 4400 frames at half the rate make about 2200, and the channels average to (8000 + 4000) / 2
    // = 6000.
    const auto mixed = DecodeWav(Bytes(Wav({.rate = 44100, .channels = 2}, stereo)), 22050);
    ASSERT_TRUE(mixed.has_value());
    EXPECT_NEAR(double(mixed->size()), 2200.0, 20.0);
    // Taken from the middle of the sound, away from any effect of the resampler at the ends.
    EXPECT_NEAR(double((*mixed)[1100]), 6000.0, 60.0);

    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    // `bit_cast` keeps the exact bits of the floats, so the NaN reaches the decoder as one.
    QByteArray floats = Le32(std::bit_cast<std::uint32_t>(notANumber)) + Le32(std::bit_cast<std::uint32_t>(2.0f));
    const auto clamped = DecodeWav(Bytes(Wav({.bits = 32, .tag = 3}, floats)), 22050);
    ASSERT_TRUE(clamped.has_value());
    // NaN must become silence, and 2.0, beyond the full scale of 1.0, must stop at the largest
    // sample instead of wrapping.
    EXPECT_EQ(*clamped, (std::vector<std::int16_t>{0, 32767}));

    // A valid file without frames decodes to an empty sound, which is distinct from the missing
    // value that stands for a refused file.
    const auto empty = DecodeWav(Bytes(Wav({}, {})), 22050);
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
}

// Every rate the header allows comes out at the output rate whole: as many frames as the sound's
// length asks, none lost at the end, and a steady level kept steady.
TEST(WavDecode, ResamplesEveryRateToTheWholeLengthOfTheSound)
{
    struct Case {
        std::uint32_t rate;
        int frames;
    };
    // Covers both directions, the unchanged rate and the two limits. Some lengths do not divide
    // evenly: 333 frames at 8000 Hz come to 917.8, hence the tolerance of one frame below.
    const Case cases[] = {{44100, 1024}, {44100, 10000}, {48000, 2000}, {11025, 1000},
                          {8000, 333},   {22050, 1024},  {WavMaxRate, 4096}, {WavMinRate, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames at " << c.rate << " Hz");
        QByteArray level;
        for (int i = 0; i < c.frames; ++i)
            level += Le16(6000);
        const auto sound = DecodeWav(Bytes(Wav({.rate = c.rate}, level)), 22050);
        ASSERT_TRUE(sound.has_value());
        const double expected = double(c.frames) * 22050.0 / c.rate;
        EXPECT_NEAR(double(sound->size()), expected, 1.0);
        // Asserting stops at the first wrong sample rather than reporting thousands. The first and
        // last samples count too, so a fade at either end fails.
        for (const std::int16_t sample : *sound)
            ASSERT_EQ(sample, 6000);
    }
}

}  // namespace
}  // namespace qv
