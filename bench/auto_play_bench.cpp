#include "bench_support.h"

#include "core/frm_main.h"
#include "core/game.h"
#include "core/program.h"
#include "core/startup.h"

#include <QAction>
#include <QScrollBar>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace qv::bench {
namespace {

// One whole auto-play game at speed 1: Start, 75 ticks that draw, the tick that ends the run.
void PlayOneGame(Program& program)
{
    frmMain& main = program.MainWindow();
    ResetGame(program);
    main.cmdStart_Click();
    while (main.Timer1->isActive())
        main.Timer1_Timer();
}

void Prepare(Program& program)
{
    StartShown(program);
    frmMain& main = program.MainWindow();
    main.mnuAutoPlayOn->setChecked(true);
    main.mnuAutoPlayOff->setChecked(false);
    main.HScroll1->setValue(1);
    // Saving each game is part of an evening, but not of the draw being measured.
    program.Called.fill(0);
    program.CallCount = 0;
}

void BM_AutoPlayGame(benchmark::State& state)
{
    BenchProgram b;
    Prepare(b.program());
    for (auto _ : state) {
        PlayOneGame(b.program());
        state.PauseTiming();
        b.program().Called.fill(0);
        b.program().CallCount = 0;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AutoPlayGame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Resident memory after the first game and after a hundred, games saved as in a real evening.
void BM_AutoPlayEveningMemory(benchmark::State& state)
{
    for (auto _ : state) {
        BenchProgram b;
        Prepare(b.program());
        PlayOneGame(b.program());
        const long first = ResidentKilobytes();
        for (int game = 2; game <= 100; ++game)
            PlayOneGame(b.program());
        const long hundredth = ResidentKilobytes();
        state.counters["rss_after_game_1_kB"] = static_cast<double>(first);
        state.counters["rss_after_game_100_kB"] = static_cast<double>(hundredth);
        state.counters["growth_kB"] = static_cast<double>(hundredth - first);
    }
}
BENCHMARK(BM_AutoPlayEveningMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace qv::bench
