#include "platform/sound.h"

#include "platform/files.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <vector>

#include <SDL.h>

namespace qv {
namespace {

constexpr int Channels = 1;
constexpr SDL_AudioFormat Format = AUDIO_S16SYS;
constexpr int BytesPerFrame = 2 * Channels;
constexpr Uint16 BufferFrames = 512;

// The sound played in place of a file that cannot be found or read: two soft bell tones, high then low.
std::vector<std::int16_t> MakeChime(int rate)
{
    constexpr double ToneSeconds = 0.15;
    constexpr double Frequencies[] = {880.0, 659.25};
    constexpr double Amplitude = 0.28 * 32767.0;
    const int toneFrames = int(ToneSeconds * rate);
    const int attackFrames = rate / 200;
    std::vector<std::int16_t> samples;
    samples.reserve(size_t(2 * toneFrames));
    for (const double frequency : Frequencies) {
        for (int i = 0; i < toneFrames; ++i) {
            const double t = double(i) / rate;
            const double attack = i < attackFrames ? double(i) / attackFrames : 1.0;
            const double release = double(toneFrames - i) / toneFrames;
            const double envelope = attack * std::exp(-6.0 * t) * std::min(1.0, 8.0 * release);
            const double wave = std::sin(2.0 * std::numbers::pi * frequency * t)
                + 0.25 * std::sin(4.0 * std::numbers::pi * frequency * t);
            samples.push_back(std::int16_t(std::lround(Amplitude * envelope * wave)));
        }
    }
    return samples;
}

}  // namespace

struct SdlSoundPlayer::Device {
    enum class State { Closed, Open, Unavailable };

    State state = State::Closed;
    SDL_AudioDeviceID id = 0;
    std::vector<std::int16_t> chime;

    ~Device()
    {
        if (state == State::Open) {
            SDL_CloseAudioDevice(id);
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }

    // Opens the device once; a machine without one is remembered and never asked again.
    bool ready()
    {
        if (state == State::Closed)
            open();
        return state == State::Open;
    }

    void open()
    {
        state = State::Unavailable;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return;
        SDL_AudioSpec want{};
        want.freq = SdlSoundPlayer::OutputRate;
        want.format = Format;
        want.channels = Channels;
        want.samples = BufferFrames;
        SDL_AudioSpec have{};
        id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (id == 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        state = State::Open;
        chime = MakeChime(SdlSoundPlayer::OutputRate);
        SDL_PauseAudioDevice(id, 0);
    }

    // The file's sound in the device's format, or nothing when it cannot be read as a WAV.
    std::optional<std::vector<std::uint8_t>> load(const QString& path) const
    {
        const QString found = ResolveFile(path);
        if (found.isEmpty())
            return std::nullopt;
        SDL_AudioSpec spec{};
        Uint8* data = nullptr;
        Uint32 length = 0;
        if (!SDL_LoadWAV(QFile::encodeName(found).constData(), &spec, &data, &length))
            return std::nullopt;
        std::optional<std::vector<std::uint8_t>> result;
        if (SDL_AudioStream* stream = SDL_NewAudioStream(spec.format, spec.channels, spec.freq, Format, Channels,
                                                         SdlSoundPlayer::OutputRate)) {
            if (SDL_AudioStreamPut(stream, data, int(length)) == 0 && SDL_AudioStreamFlush(stream) == 0) {
                std::vector<std::uint8_t> out(size_t(SDL_AudioStreamAvailable(stream)));
                const int got = SDL_AudioStreamGet(stream, out.data(), int(out.size()));
                if (got >= 0) {
                    out.resize(size_t(got) - size_t(got) % BytesPerFrame);
                    result = std::move(out);
                }
            }
            SDL_FreeAudioStream(stream);
        }
        SDL_FreeWAV(data);
        return result;
    }

    void queue(const void* bytes, size_t size)
    {
        SDL_ClearQueuedAudio(id);
        if (size > 0)
            SDL_QueueAudio(id, bytes, Uint32(size));
    }

    // Waits until the queue has drained and the device has played its last buffer.
    void drain() const
    {
        const Uint32 queued = SDL_GetQueuedAudioSize(id);
        const Uint64 limit = SDL_GetTicks64() + Uint64(queued) * 1000 / (BytesPerFrame * SdlSoundPlayer::OutputRate)
            + 2000;
        while (SDL_GetQueuedAudioSize(id) > 0) {
            if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_PLAYING || SDL_GetTicks64() > limit)
                return;
            SDL_Delay(5);
        }
        SDL_Delay(Uint32(BufferFrames) * 1000 / SdlSoundPlayer::OutputRate + 5);
    }
};

SdlSoundPlayer::SdlSoundPlayer() : device_(std::make_unique<Device>()) {}

SdlSoundPlayer::~SdlSoundPlayer() = default;

void SdlSoundPlayer::play(const QString& path, PlayMode mode)
{
    if (!device_->ready())
        return;
    if (const auto sound = device_->load(path))
        device_->queue(sound->data(), sound->size());
    else
        device_->queue(device_->chime.data(), device_->chime.size() * sizeof(std::int16_t));
    if (mode == PlayMode::Sync)
        device_->drain();
}

QString RecordingSoundPlayer::Play::fileName() const
{
    return FileNameOf(path);
}

std::vector<QString> RecordingSoundPlayer::summary() const
{
    std::vector<QString> out;
    out.reserve(plays.size());
    for (const Play& p : plays)
        out.push_back(p.fileName() + (p.mode == PlayMode::Sync ? QStringLiteral("/S") : QStringLiteral("/A")));
    return out;
}

}  // namespace qv
