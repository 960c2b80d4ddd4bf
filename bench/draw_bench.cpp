#include "bench_support.h"

#include "core/frm_main.h"
#include "core/game.h"
#include "core/startup.h"
#include "platform/sound.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace qv::bench {
namespace {

// One draw with its board mark, ball and zoom box, each repainted on the spot.
void BM_CallNextNumber(benchmark::State& state)
{
    BenchProgram b;
    StartShown(b.program());
    frmMain& main = b.program().MainWindow();
    main.mnuZoom_Click();
    for (auto _ : state) {
        if (b.program().CallCount >= 75) {
            state.PauseTiming();
            ResetGame(b.program());
            state.ResumeTiming();
        }
        main.CallNextNumber();
    }
}
BENCHMARK(BM_CallNextNumber)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Start-up from Main to the shown window: game list, settings, artwork, a new game.
void BM_StartUp(benchmark::State& state)
{
    QTemporaryDir dir;
    CopyShippedData(dir.path());
    for (auto _ : state) {
        auto program = std::make_unique<Program>(dir.path(), std::make_unique<SilentSoundPlayer>());
        StartShown(*program);
        state.PauseTiming();
        program.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace qv::bench
