#include "platform/wav.h"
#include "support/wav_files.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <span>
#include <vector>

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

// `count` empty chunks, as padding tools and broken writers leave them.
QByteArray EmptyChunks(int count)
{
    QByteArray chunks;
    for (int i = 0; i < count; ++i)
        chunks += Chunk("JUNK", {});
    return chunks;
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
    const QByteArray sixFrames(6 * 2, '\1');
    const QByteArray fmt16 = Chunk("fmt ", FmtBody({}));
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
        {"as many chunks before the data as are walked",
         "RIFF" + Le32(0) + "WAVE" + fmt16 + EmptyChunks(WavMaxChunks - 1) + Chunk("data", sixFrames),
         WavSampleFormat::S16, 1, 6},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto info = ParseWavHeader(Bytes(c.file));
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->format, c.format);
        EXPECT_EQ(info->channels, c.channels);
        EXPECT_EQ(info->frames, c.frames);
        EXPECT_EQ(c.file.mid(qsizetype(info->dataOffset) - 8, 4), "data");
    }
}

TEST(WavHeader, RefusesWhatLiesJustOutsideItsBounds)
{
    const QByteArray fmt = Chunk("fmt ", FmtBody({}));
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
        {"one chunk more before the data than are walked",
         "RIFF" + Le32(0) + "WAVE" + fmt + EmptyChunks(WavMaxChunks) + Chunk("data", "abcd")},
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

// A sine of `frequency` at `rate` for `seconds`, half of full scale, as 16-bit mono PCM.
QByteArray SineData(double frequency, int rate, double seconds)
{
    QByteArray data;
    const int frames = int(std::lround(seconds * rate));
    for (int i = 0; i < frames; ++i) {
        const double wave = std::sin(2.0 * std::numbers::pi * frequency * i / rate);
        data += Le16(std::uint16_t(std::int16_t(std::lround(16384.0 * wave))));
    }
    return data;
}

// How a decoded sound compares with the ideal sine of `frequency` at the output rate: the sine of
// that frequency closest to the sound (by least squares, so a constant delay is no fault), and
// what is left over. Only the middle of the sound counts; its first and last 50 ms are left out.
struct SineFit {
    double amplitude = 0;    // of the closest sine, in 16-bit units
    double residualRms = 0;  // of the sound minus that sine

    double snrDb() const { return 20.0 * std::log10(amplitude / std::sqrt(2.0) / residualRms); }
};

SineFit FitSine(const std::vector<std::int16_t>& sound, double frequency, int rate)
{
    const size_t edge = size_t(rate / 20);
    double ss = 0, sc = 0, cc = 0, ys = 0, yc = 0;
    const double w = 2.0 * std::numbers::pi * frequency / rate;
    for (size_t n = edge; n + edge < sound.size(); ++n) {
        const double s = std::sin(w * double(n)), c = std::cos(w * double(n)), y = sound[n];
        ss += s * s, sc += s * c, cc += c * c, ys += y * s, yc += y * c;
    }
    const double det = ss * cc - sc * sc;
    const double a = (ys * cc - yc * sc) / det, b = (yc * ss - ys * sc) / det;
    double residual = 0;
    size_t count = 0;
    for (size_t n = edge; n + edge < sound.size(); ++n, ++count) {
        const double e = sound[n] - a * std::sin(w * double(n)) - b * std::cos(w * double(n));
        residual += e * e;
    }
    return {std::hypot(a, b), std::sqrt(residual / double(count))};
}

// Recordings at the usual rates are brought to the output rate as cleanly as a real resampler does:
// a tone keeps its level and stands well above the noise, a tone above the output's highest
// frequency is removed rather than folded back into the sound, and the length is kept to a frame.
TEST(WavDecode, ResamplesTonesCleanlyWithoutFoldingBackTonesTooHighToKeep)
{
    constexpr int Out = 22050;
    constexpr double Seconds = 0.5;
    struct Case {
        int rate;
        double frequency;
    };
    const Case tones[] = {{32000, 440}, {32000, 3000}, {44100, 440}, {44100, 3000},
                          {48000, 440}, {48000, 3000}, {96000, 440}, {96000, 3000}};
    for (const Case& c : tones) {
        SCOPED_TRACE(testing::Message() << c.frequency << " Hz at " << c.rate << " Hz");
        const QByteArray file = Wav({.rate = std::uint32_t(c.rate)}, SineData(c.frequency, c.rate, Seconds));
        const auto sound = DecodeWav(Bytes(file), Out);
        ASSERT_TRUE(sound.has_value());
        EXPECT_NEAR(double(sound->size()), Seconds * Out, 1.0);
        const SineFit fit = FitSine(*sound, c.frequency, Out);
        EXPECT_NEAR(20.0 * std::log10(fit.amplitude / 16384.0), 0.0, 0.5) << "the tone lost its level";
        EXPECT_GE(fit.snrDb(), 70.0);
    }

    // 15 kHz lies above the 11,025 Hz that the output can hold; left in, it folds back to 7,050 Hz.
    const auto folded = DecodeWav(Bytes(Wav({.rate = 48000}, SineData(15000, 48000, Seconds))), Out);
    ASSERT_TRUE(folded.has_value());
    EXPECT_NEAR(double(folded->size()), Seconds * Out, 1.0);
    EXPECT_LE(20.0 * std::log10(FitSine(*folded, Out - 15000, Out).amplitude / 16384.0), -50.0);
}

// Every rate the header allows comes out at the output rate whole: as many frames as the sound's
// length asks, none lost at the end, and a steady level kept steady once the resampler's filter
// has left the edges of the sound behind (2 ms), exactly so at the output rate itself.
TEST(WavDecode, ResamplesEveryRateToTheWholeLengthOfTheSound)
{
    struct Case {
        std::uint32_t rate;
        int frames;
    };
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
        const size_t edge = c.rate == 22050 ? 0 : 22050 / 500;
        for (size_t i = edge; i + edge < sound->size(); ++i)
            ASSERT_NEAR((*sound)[i], 6000, c.rate == 22050 ? 0 : 60) << "frame " << i;
        // A step's edge through the filter stands at half its height.
        EXPECT_GT(sound->back(), 6000 / 4) << "the end of the sound was cut off";
    }
}

}  // namespace
}  // namespace qv
