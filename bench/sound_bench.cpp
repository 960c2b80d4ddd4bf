#include "platform/sound.h"
#include "platform/wav.h"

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

// Reading a shipped effect into the device's format, as each play does.
void BM_DecodeHitSound(benchmark::State& state)
{
    QFile file(ShippedSound("hit.wav"));
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    const std::span data(reinterpret_cast<const std::uint8_t*>(bytes.constData()), size_t(bytes.size()));
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeWav(data, SdlSoundPlayer::OutputRate));
}
BENCHMARK(BM_DecodeHitSound)->Unit(benchmark::kMicrosecond);

// An asynchronous play on a device that is awake (range 0) or asleep after the last sound (range 1):
// the difference is what waking the device adds before a sound starts.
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
