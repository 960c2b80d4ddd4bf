#pragma once

#include <QByteArray>
#include <QtEndian>

#include <cstdint>

namespace qv::test {

inline QByteArray Le16(std::uint32_t v)
{
    char b[2];
    qToLittleEndian(std::uint16_t(v), b);
    return QByteArray(b, 2);
}

inline QByteArray Le32(std::uint32_t v)
{
    char b[4];
    qToLittleEndian(v, b);
    return QByteArray(b, 4);
}

// A RIFF chunk: its id, its length and its body, padded to an even length.
inline QByteArray Chunk(const char* id, const QByteArray& body)
{
    return QByteArray(id, 4) + Le32(std::uint32_t(body.size())) + body + (body.size() % 2 ? QByteArray(1, '\0') : "");
}

// The fields of a WAV header; a zero byte rate or block align is worked out from the rest, and a
// negative data size is the length of the data given.
struct WavHeader {
    std::uint32_t rate = 22050;
    std::uint32_t channels = 1;
    std::uint32_t bits = 16;
    std::uint32_t byteRate = 0;
    std::uint32_t blockAlign = 0;
    std::int64_t dataSize = -1;
    std::uint32_t tag = 1;
};

inline QByteArray FmtBody(WavHeader h)
{
    if (h.blockAlign == 0)
        h.blockAlign = h.channels * h.bits / 8;
    if (h.byteRate == 0)
        h.byteRate = h.rate * h.blockAlign;
    return Le16(h.tag) + Le16(h.channels) + Le32(h.rate) + Le32(h.byteRate) + Le16(h.blockAlign) + Le16(h.bits);
}

// A whole file: RIFF header, "fmt " chunk, then the data chunk (its length as the header says).
inline QByteArray Wav(const WavHeader& h, const QByteArray& data)
{
    const std::uint32_t dataSize = h.dataSize < 0 ? std::uint32_t(data.size()) : std::uint32_t(h.dataSize);
    return "RIFF" + Le32(36 + std::uint32_t(data.size())) + "WAVE" + Chunk("fmt ", FmtBody(h)) + "data"
        + Le32(dataSize) + data;
}

}  // namespace qv::test
