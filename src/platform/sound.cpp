#include "platform/sound.h"

#include "platform/files.h"
#include "platform/wav.h"

#include <QFile>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <span>
#include <vector>

#include <SDL.h>
#include <alsa/error.h>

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

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

struct SdlSoundPlayer::Device {
    enum class State { Closed, Open, Unavailable };

    explicit Device(std::chrono::milliseconds delay) : idleDelay(delay)
    {
        idleTimer.setSingleShot(true);
        idleTimer.callOnTimeout([this] { sleepWhenSilent(); });
        // SDL loads the same libasound when it plays through ALSA, whose messages about a machine
        // without a sound card would otherwise reach the terminal at every wake.
        snd_lib_error_set_handler(&IgnoreAlsaError);
    }

    ~Device() { close(); }

    std::chrono::milliseconds idleDelay;
    QTimer idleTimer;
    State state = State::Closed;
    SDL_AudioDeviceID id = 0;
    std::vector<std::int16_t> chime;

    // Opens the device when it sleeps; a machine without one is remembered and never asked again.
    bool ready()
    {
        if (state == State::Closed)
            open();
        return state == State::Open;
    }

    // SDL's audio runs only while the device is open: started here, stopped again when it closes.
    void open()
    {
        state = State::Unavailable;
        // The program ends on the system's signals by its own road; SDL's handlers would swallow them.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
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
        if (chime.empty())
            chime = MakeChime(SdlSoundPlayer::OutputRate);
        SDL_PauseAudioDevice(id, 0);
    }

    // Besides the device, SDL's audio stops: its device watcher (ALSA's wakes ten times a second)
    // would keep the idle program awake.
    void close()
    {
        idleTimer.stop();
        if (state != State::Open)
            return;
        SDL_CloseAudioDevice(id);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        id = 0;
        state = State::Closed;
    }

    // A paused SDL device still wakes its thread for every buffer of silence, so a device with
    // nothing left to play is closed; the next play opens it again.
    void sleepWhenSilent()
    {
        if (state != State::Open)
            return;
        if (SDL_GetQueuedAudioSize(id) > 0)
            armIdleTimer();
        else
            close();
    }

    void armIdleTimer()
    {
        const auto left = std::chrono::milliseconds(Uint64(SDL_GetQueuedAudioSize(id)) * 1000
                                                    / (BytesPerFrame * SdlSoundPlayer::OutputRate));
        idleTimer.start(left + idleDelay);
    }

    // The file's sound in the device's format, or nothing when it cannot be read as a WAV.
    static std::optional<std::vector<std::int16_t>> load(const QString& path)
    {
        const QString found = ResolveFile(path);
        if (found.isEmpty())
            return std::nullopt;
        QFile file(found);
        if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
            return std::nullopt;
        // Mapped, not read: only the parts of a large file that the header vouches for are touched.
        const uchar* bytes = file.map(0, file.size());
        if (!bytes)
            return std::nullopt;
        return DecodeWav(std::span(bytes, size_t(file.size())), SdlSoundPlayer::OutputRate);
    }

    void queue(const std::vector<std::int16_t>& samples)
    {
        SDL_ClearQueuedAudio(id);
        if (!samples.empty())
            SDL_QueueAudio(id, samples.data(), Uint32(samples.size() * sizeof(std::int16_t)));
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

SdlSoundPlayer::SdlSoundPlayer(std::chrono::milliseconds idleDelay) : device_(std::make_unique<Device>(idleDelay)) {}

SdlSoundPlayer::~SdlSoundPlayer() = default;

void SdlSoundPlayer::play(const QString& path, PlayMode mode)
{
    if (!device_->ready())
        return;
    const auto sound = Device::load(path);
    device_->queue(sound ? *sound : device_->chime);
    if (mode == PlayMode::Sync)
        device_->drain();
    device_->armIdleTimer();
}

bool SdlSoundPlayer::deviceOpen() const
{
    return device_->state == Device::State::Open;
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
