#include "platform/sound.h"
#include "platform/wav.h"
#include "../tests/support/wav_files.h"

#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <chrono>
#include <span>

namespace qv::bench {
namespace {

QString ShippedSound(const char* name)
{
    return QStringLiteral(QV_DATA_DIR) + "/Sounds/" + name;
}

// The shipped hit sound as recorded at `rate`: the file itself at its own 22,050 Hz, else its
// sound brought to that rate, as an operator's own recording would come.
QByteArray HitSoundAt(int rate)
{
    QFile file(ShippedSound("hit.wav"));
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    if (rate == SdlSoundPlayer::OutputRate)
        return bytes;
    const auto sound
        = DecodeWav(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), size_t(bytes.size())), rate);
    QByteArray data;
    for (const std::int16_t sample : sound.value())
        data += test::Le16(std::uint16_t(sample));
    return test::Wav({.rate = std::uint32_t(rate)}, data);
}

// Reading the hit sound into the device's format, as each play does: as shipped (22,050 Hz, no
// resampling) and recorded at the other usual rates (resampled).
void BM_DecodeHitSound(benchmark::State& state)
{
    const QByteArray bytes = HitSoundAt(int(state.range(0)));
    const std::span data(reinterpret_cast<const std::uint8_t*>(bytes.constData()), size_t(bytes.size()));
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeWav(data, SdlSoundPlayer::OutputRate));
}
BENCHMARK(BM_DecodeHitSound)->ArgName("rate")->Arg(22050)->Arg(32000)->Arg(44100)->Arg(48000)->Arg(96000)
    ->Unit(benchmark::kMicrosecond);

// An asynchronous play on a device that is awake (range 0) or asleep after the last sound (range 1),
// when SDL's audio is stopped too: the difference is what waking both adds before a sound starts.
// SDL's dummy driver unless SDL_AUDIODRIVER says otherwise; SDL_AUDIODRIVER=alsa with a null PCM
// (ALSA_CONFIG_PATH) measures the wake of ALSA's driver on a machine without a sound card.
void BM_PlayAsync(benchmark::State& state)
{
    if (qgetenv("SDL_AUDIODRIVER").isEmpty())
        qputenv("SDL_AUDIODRIVER", "dummy");
    const bool asleep = state.range(0) == 1;
    SdlSoundPlayer player(std::chrono::milliseconds(0));
    const QString hit = ShippedSound("hit.wav");
    player.play(hit, PlayMode::Async);
    for (auto _ : state) {
        if (asleep) {
            state.PauseTiming();
            player.play(QString(), PlayMode::Sync);
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
        player.play(hit, PlayMode::Async);
    }
    state.SetLabel(asleep ? "asleep" : "awake");
}
BENCHMARK(BM_PlayAsync)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace
}  // namespace qv::bench
