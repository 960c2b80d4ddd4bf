#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace qv {

enum class PlayMode { Sync = 0, Async = 1 };

// Plays one WAV file. Each play cuts off the sound still playing. Sync returns
// when the sound has ended, without handling any events meanwhile. A file that
// cannot be found or read, or whose header is out of the bounds of platform/wav.h,
// plays a built-in default sound in the same mode. A machine without a sound device
// plays nothing and reports nothing.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const QString& path, PlayMode mode) = 0;
};

// The real player, on SDL2 audio. The device, and SDL's audio with it, is started at the first
// play and stopped again once nothing has played for `idleDelay` after the last sound ended.
class SdlSoundPlayer : public SoundPlayer {
public:
    static constexpr std::chrono::milliseconds DefaultIdleDelay{1000};

    explicit SdlSoundPlayer(std::chrono::milliseconds idleDelay = DefaultIdleDelay);
    ~SdlSoundPlayer() override;
    SdlSoundPlayer(const SdlSoundPlayer&) = delete;
    SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

    // The device plays this many frames a second, mono, signed 16-bit.
    static constexpr int OutputRate = 22050;

    void play(const QString& path, PlayMode mode) override;

    // Whether the device is open; it sleeps, closed, while nothing plays.
    bool deviceOpen() const;

private:
    struct Device;
    std::unique_ptr<Device> device_;
};

// Plays nothing and keeps every request, for tests.
class RecordingSoundPlayer : public SoundPlayer {
public:
    struct Play {
        QString path;
        PlayMode mode;
        QString fileName() const;  // the name after the last '/'
        bool operator==(const Play&) const = default;
    };

    void play(const QString& path, PlayMode mode) override
    {
        plays.push_back({path, mode});
        if (onPlay)
            onPlay(plays.back());
    }

    // "hit.wav/S", "select.wav/A": the file names and modes in order, for compact assertions.
    std::vector<QString> summary() const;
    void clear() { plays.clear(); }

    std::vector<Play> plays;
    // Called at each play, while the player would be sounding it.
    std::function<void(const Play&)> onPlay;
};

// Plays nothing at all, for benchmarks.
class SilentSoundPlayer : public SoundPlayer {
public:
    void play(const QString&, PlayMode) override {}
};

}  // namespace qv
