/*
 * Checks the SDL sound player by what reaches the device. SDL's disk driver writes the samples to
 * a file, and the tests count them by amplitude: each tone has a known one, so the count tells
 * which sound was heard and for how long. The player usually lives in an inner block, because the
 * file is complete only after it is destroyed. Elapsed time shows whether a play waited for its
 * sound. Some tests use ALSA or no driver at all, to watch threads, error output and waiting.
 */
#include "platform/sound.h"
#include "support/wav_files.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <unistd.h>

namespace qv {
namespace {

using test::Le16;
using test::Wav;

// The output has one sample per frame, so half a second of sound is Rate / 2 samples and a fifth
// of a second Rate / 5.
constexpr int Rate = SdlSoundPlayer::OutputRate;

// A WAV file of a square wave: `amplitude` up and down every 20 frames, in every channel.
QByteArray SquareWav(double seconds, int amplitude, int rate = Rate, int channels = 1, int bits = 16)
{
    // Rounded, because a length such as 0.2 has no exact binary form and cutting off the fraction
    // could lose a frame that the exact counts need.
    const int frames = int(std::lround(seconds * rate));
    QByteArray data;
    for (int i = 0; i < frames; ++i) {
        // Frames 0 to 19 are up, 20 to 39 down, and so on. The wave does not pass through zero, so
        // every frame counts as sounding.
        const int value = (i / 20) % 2 == 0 ? amplitude : -amplitude;
        for (int c = 0; c < channels; ++c) {
            // Eight-bit WAV samples are unsigned with silence at 128: an amplitude of 12800
            // becomes 128 + 50 = 178 and 128 - 50 = 78.
            if (bits == 8)
                data.append(char(128 + value / 256));
            else
                data.append(Le16(std::uint16_t(std::int16_t(value))));
        }
    }
    return Wav({.rate = std::uint32_t(rate), .channels = std::uint32_t(channels), .bits = std::uint32_t(bits)}, data);
}

struct Output {
    std::vector<std::int16_t> samples;

    // Goes by magnitude, so the upper and lower halves of a square wave both count.
    int countOf(int amplitude) const
    {
        int n = 0;
        for (const std::int16_t s : samples)
            n += std::abs(int(s)) == amplitude;
        return n;
    }

    int nonZero() const { return int(samples.size()) - countOf(0); }
};

// Each test plays into its own disk file through SDL's disk audio driver.
class SdlSound : public testing::Test {
protected:
    // SDL reads these variables when its audio starts, so they must be set before a player opens
    // the device.
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(outputPath()));
    }

    // The other two variables are set afresh by SetUp; this one is set only by useAlsa and would
    // otherwise carry over into the next test.
    void TearDown() override { qunsetenv("ALSA_CONFIG_PATH"); }

    QString outputPath() const { return dir_.filePath("output.raw"); }

    // Plays through SDL's ALSA driver on an ALSA configuration of the test's own, not the machine's.
    void useAlsa(const QByteArray& config) const
    {
        qputenv("SDL_AUDIODRIVER", "alsa");
        // A name of its own for each configuration: ALSA reads a file again only when its time changes.
        qputenv("ALSA_CONFIG_PATH", QFile::encodeName(wav(QString("alsa-%1.conf").arg(qHash(config)), config)));
    }

    // The file is closed when this returns, so its bytes are written out before a player opens the
    // path.
    QString wav(const QString& name, const QByteArray& bytes) const
    {
        QFile f(dir_.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }

    // What the device wrote; the player must be gone so that the file is complete.
    Output output() const
    {
        QFile f(outputPath());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << "no audio output";
        const QByteArray bytes = f.readAll();
        Output out;
        // Samples are two bytes, low byte first. An odd byte at the end is left out and not read
        // past.
        for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
            out.samples.push_back(qFromLittleEndian<std::int16_t>(bytes.constData() + i));
        return out;
    }

    static qint64 timedPlay(SoundPlayer& player, const QString& path, PlayMode mode)
    {
        QElapsedTimer timer;
        timer.start();
        player.play(path, mode);
        return timer.elapsed();
    }

    QTemporaryDir dir_;
};

TEST_F(SdlSound, SyncPlayDeliversTheWholeSoundAndReturnsWhenItHasEnded)
{
    const QString file = wav("square.wav", SquareWav(0.5, 12000));
    qint64 ms = 0;
    {
        SdlSoundPlayer player;
        ms = timedPlay(player, file, PlayMode::Sync);
    }
    // The limit lies below the 500 ms of sound to allow for buffering. The exact sample count
    // below is the strict check that nothing was lost.
    EXPECT_GE(ms, 400);
    EXPECT_EQ(output().countOf(12000), Rate / 2);
}

TEST_F(SdlSound, FileNamedInOtherLetterCaseIsPlayed)
{
    wav("Square.wav", SquareWav(0.2, 12000));
    {
        SdlSoundPlayer player;
        player.play(dir_.filePath("SQUARE.WAV"), PlayMode::Sync);
    }
    EXPECT_EQ(output().countOf(12000), Rate / 5);
}

struct FormatCase {
    int rate;
    int channels;
    int bits;
};

TEST_F(SdlSound, OtherWavFormatsAreConvertedToTheDevice)
{
    const FormatCase cases[] = {{44100, 2, 16}, {11025, 1, 8}};
    for (const FormatCase& c : cases) {
        const QString file = wav(QString("f%1.wav").arg(c.rate), SquareWav(0.4, 12800, c.rate, c.channels, c.bits));
        qint64 ms = 0;
        {
            SdlSoundPlayer player;
            ms = timedPlay(player, file, PlayMode::Sync);
        }
        EXPECT_GE(ms, 320) << c.rate;
        const int sounding = output().nonZero();
        // Conversion to another rate alters samples near the edges of the wave, so this counts
        // sounding samples, with 20 percent of room either way, and not an exact amplitude.
        EXPECT_GT(sounding, int(0.4 * Rate * 0.8)) << c.rate;
        EXPECT_LT(sounding, int(0.4 * Rate * 1.2)) << c.rate;
        // Removed so that a round that wrote nothing could not pass on the samples of the round
        // before.
        QFile::remove(outputPath());
    }
}

TEST_F(SdlSound, ANewPlayCutsOffTheSoundStillPlaying)
{
    const QString longFile = wav("long.wav", SquareWav(3.0, 8000));
    const QString shortFile = wav("short.wav", SquareWav(0.2, 16000));
    {
        SdlSoundPlayer player;
        // Async returns while the three seconds have hardly begun, and the next play must cut them
        // off. The different amplitudes, 8000 and 16000, keep the two sounds apart in one output.
        player.play(longFile, PlayMode::Async);
        player.play(shortFile, PlayMode::Sync);
    }
    const Output out = output();
    EXPECT_LT(out.countOf(8000), Rate / 2);
    EXPECT_EQ(out.countOf(16000), Rate / 5);
}

TEST_F(SdlSound, MissingOrUnreadableFilePlaysTheDefaultSoundInTheSameMode)
{
    const QString broken = wav("broken.wav", "RIFF0000WAVEjunk");
    for (const QString& file : {dir_.filePath("missing.wav"), broken}) {
        qint64 ms = 0;
        {
            SdlSoundPlayer player;
            ms = timedPlay(player, file, PlayMode::Sync);
        }
        EXPECT_GE(ms, 240) << file.toStdString();
        EXPECT_GT(output().nonZero(), Rate / 5) << file.toStdString();
        QFile::remove(outputPath());
    }

    SdlSoundPlayer player;
    // An earlier play on the same player keeps the start of the audio out of the time measured
    // next.
    player.play(wav("empty.wav", SquareWav(0.0, 0)), PlayMode::Sync);
    EXPECT_LT(timedPlay(player, dir_.filePath("missing.wav"), PlayMode::Async), 300);
}

struct BadWavCase {
    const char* what;
    QByteArray bytes;
    qint64 sparseSize = 0;  // when set, the file is stretched to this size with a hole
    QByteArray tail = {};   // written at the end of the stretched file
};

TEST_F(SdlSound, WavWhoseHeaderIsOutOfBoundsPlaysTheDefaultSound)
{
    // Cuts off the 44 bytes of header and leaves bare samples, which the rows wrap in headers of
    // their own.
    const QByteArray square = SquareWav(0.5, 12000).mid(44);
    const QByteArray wide(200000, char(0x2e));
    // At 1 Hz, mono and 16 bits, 200000 bytes would last 100000 seconds, and 30000 bytes still
    // over four hours. In the last row the hole starts at byte 36, behind the fmt chunk. Up to
    // 2000000004 it holds 249999996 empty chunks of 8 bytes, so a reader walking through them
    // arrives exactly at the data chunk.
    const BadWavCase cases[] = {
        {"1 Hz, 195 KB", Wav({.rate = 1}, wide)},
        {"1 Hz, 30 KB: hours of sound", Wav({.rate = 1}, wide.left(30000))},
        {"2 Hz", Wav({.rate = 2}, square)},
        {"a million Hz", Wav({.rate = 1000000}, square)},
        {"no channels", Wav({.channels = 0, .blockAlign = 2}, square)},
        {"nine channels", Wav({.channels = 9}, wide.left(9 * 2 * 1000))},
        {"12 bits", Wav({.bits = 12, .blockAlign = 2}, square)},
        {"0 bits", Wav({.bits = 0, .blockAlign = 2}, square)},
        {"block align of 3 for mono 16-bit", Wav({.blockAlign = 3}, square)},
        {"byte rate not rate times block align", Wav({.byteRate = 1000}, square)},
        {"data size past the end", Wav({.dataSize = 10 * square.size()}, square)},
        {"data size of 4 GB", Wav({.dataSize = 0xFFFFFFFF}, square)},
        {"a zero-length file", QByteArray()},
        {"the header cut off in fmt", Wav({}, square).left(30)},
        {"an 8-bit WAV of 1.1 GB", Wav({.bits = 8, .dataSize = 1100000000 - 44}, QByteArray(64, char(0x80))),
         1100000000},
        // The hole reads as 2 GB of empty chunks with a zero id, then the file's sound follows.
        {"2 GB of empty chunks before the data", Wav({}, square).left(36), 2000000004,
         test::Chunk("data", square)},
    };
    for (const BadWavCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = wav("bad.wav", c.bytes);
        if (c.sparseSize > 0) {
            QFile f(file);
            // ReadWrite keeps the header already in the file, where WriteOnly alone would empty
            // it. Resizing then adds a hole that reads as zeros, and the tail goes behind it.
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.resize(c.sparseSize) && f.seek(c.sparseSize));
            ASSERT_EQ(f.write(c.tail), c.tail.size());
        }
        qint64 ms = 0;
        {
            SdlSoundPlayer player;
            ms = timedPlay(player, file, PlayMode::Sync);
        }
        EXPECT_GE(ms, 240);
        // The upper limit fails a player that starts on hours of sound or spends its time walking
        // through the hole.
        EXPECT_LT(ms, 3000);
        const Output out = output();
        EXPECT_EQ(out.countOf(12000), 0) << "the file's own samples were played";
        EXPECT_GT(out.nonZero(), Rate / 5);
        EXPECT_LT(out.nonZero(), Rate / 2);
        QFile::remove(outputPath());
        QFile::remove(file);
    }
}

// Whether SDL's audio thread runs in this process: it wakes for every buffer while a device is open.
bool SoundThreadRunning()
{
    // Linux shows each thread of a process as a folder here, with the thread's name in its comm
    // file.
    for (const QString& task : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm("/proc/self/task/" + task + "/comm");
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("SDLAudio"))
            return true;
    }
    return false;
}

// The threads of this process, named or not yet (SDL names a thread of its own only once it runs).
int ThreadCount()
{
    return int(QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

TEST_F(SdlSound, TheDeviceSleepsOnceTheLastSoundHasEndedAndWakesWholeForTheNext)
{
    const QString shortFile = wav("short.wav", SquareWav(0.2, 16000));
    const QString longFile = wav("long.wav", SquareWav(3.0, 8000));
    {
        // With a delay of zero the device may close as soon as events are processed after a sound.
        // The play alone does not close it, which is why the thread is still expected right after
        // it.
        SdlSoundPlayer player(std::chrono::milliseconds(0));
        player.play(shortFile, PlayMode::Sync);
        EXPECT_TRUE(SoundThreadRunning());
        QCoreApplication::processEvents();
        EXPECT_FALSE(SoundThreadRunning()) << "the device still runs with nothing to play";

        player.play(longFile, PlayMode::Async);
        QCoreApplication::processEvents();
        EXPECT_TRUE(player.deviceOpen()) << "the device went to sleep in the middle of a sound";

        QCoreApplication::processEvents();
        // Cuts off the long sound, so the device has nothing left to play and can go to sleep at
        // the next events.
        player.play(shortFile, PlayMode::Sync);
        QCoreApplication::processEvents();
        EXPECT_FALSE(SoundThreadRunning());
        player.play(shortFile, PlayMode::Sync);
    }
    // The short sound is played three times but counted once: the disk driver starts its file anew
    // whenever the device opens, so only the play after the last sleep remains.
    EXPECT_EQ(output().countOf(16000), Rate / 5) << "the sound after a sleep lost its beginning";
}

// SDL's ALSA driver keeps a device watcher that wakes ten times a second while SDL's audio is
// started: a sleeping device, and a machine without one, leave no thread of SDL's behind.
TEST_F(SdlSound, AnIdlePlayerLeavesNoThreadOfSdlsAudioRunning)
{
    const QString shortFile = wav("short.wav", SquareWav(0.2, 16000));
    // ALSA's null type accepts samples and throws them away, so this works on a machine without a
    // sound card.
    useAlsa("pcm.!default { type null }\n");
    {
        SdlSoundPlayer player(std::chrono::milliseconds(0));
        // Counted before the first play, so any thread that play starts and leaves behind raises
        // the later count.
        const int threads = ThreadCount();
        player.play(shortFile, PlayMode::Sync);
        if (!player.deviceOpen())
            GTEST_SKIP() << "SDL cannot play through ALSA here";
        QCoreApplication::processEvents();
        EXPECT_FALSE(player.deviceOpen());
        EXPECT_EQ(ThreadCount(), threads) << "SDL's audio stayed started with the device asleep";

        player.play(shortFile, PlayMode::Async);
        EXPECT_TRUE(player.deviceOpen()) << "the next play did not wake the device";
    }

    // An ALSA without any device.
    useAlsa("");
    SdlSoundPlayer player;
    const int threads = ThreadCount();
    player.play(shortFile, PlayMode::Sync);
    EXPECT_FALSE(player.deviceOpen());
    EXPECT_EQ(ThreadCount(), threads) << "SDL's audio stayed started without a device";
}

TEST_F(SdlSound, WithoutASoundDeviceTheSoundLibraryPrintsNothing)
{
    useAlsa("");
    QTemporaryFile errors;
    ASSERT_TRUE(errors.open());
    std::fflush(stderr);
    // The descriptor itself is redirected, since a C library's messages do not pass through a
    // stream object of this test. The copy keeps the way back to the old target.
    const int terminal = dup(STDERR_FILENO);
    dup2(errors.handle(), STDERR_FILENO);
    {
        SdlSoundPlayer player;
        player.play(dir_.filePath("missing.wav"), PlayMode::Sync);
    }
    // Buffered text has to go out while the descriptor still leads to the temporary file, or it
    // would miss the check.
    std::fflush(stderr);
    dup2(terminal, STDERR_FILENO);
    close(terminal);
    // The writes through the duplicated descriptor moved the file's offset.
    errors.seek(0);
    EXPECT_EQ(errors.readAll().toStdString(), "");
}

TEST_F(SdlSound, WithoutASoundDevicePlaysNothingAndNeverWaits)
{
    // SDL has no driver of this name, so its audio cannot start. A Sync play of one second must
    // then return in under half of that, on repeated tries too.
    qputenv("SDL_AUDIODRIVER", "none_such");
    const QString file = wav("long.wav", SquareWav(1.0, 8000));
    SdlSoundPlayer player;
    for (int i = 0; i < 3; ++i) {
        EXPECT_LT(timedPlay(player, file, PlayMode::Sync), 500);
        EXPECT_LT(timedPlay(player, dir_.filePath("missing.wav"), PlayMode::Sync), 500);
    }
    EXPECT_FALSE(QFile::exists(outputPath()));
}

TEST_F(SdlSound, SdlLeavesTheSignalHandlersAlone)
{
    {
        SdlSoundPlayer player;
        player.play(dir_.filePath("missing.wav"), PlayMode::Async);
        for (const int signal : {SIGINT, SIGTERM}) {
            // The word struct is needed because a function of the same name hides the type.
            struct sigaction now{};
            // With a null new action the call only reads the current handler. It is asked while
            // the player is alive, as SDL can install handlers of its own for these two signals
            // when it starts.
            sigaction(signal, nullptr, &now);
            EXPECT_EQ(now.sa_handler, SIG_DFL) << signal;
        }
    }
}

TEST(RecordingSoundPlayer, SummaryGivesFileNamesAndModesInOrder)
{
    // The paths need not exist: the player notes each call, and the summary keeps the last part of
    // the path with S for Sync or A for Async.
    RecordingSoundPlayer player;
    player.play("/opt/qv/Sounds/hit.wav", PlayMode::Sync);
    player.play("/opt/qv/caller/12.wav", PlayMode::Sync);
    player.play("ribbit.wav", PlayMode::Async);
    EXPECT_EQ(player.summary(), (std::vector<QString>{"hit.wav/S", "12.wav/S", "ribbit.wav/A"}));
    EXPECT_EQ(player.plays.front().fileName(), "hit.wav");
}

}  // namespace
}  // namespace qv
