#include "bench_support.h"

#include "core/game.h"
#include "records/clear_saved_games.h"

#include <QFile>

#include <algorithm>

#include <benchmark/benchmark.h>

namespace {

// Clear Saved Games with the count at its largest: the deletion walks every number up to it
// in the program folder, where only a few saved games are left.
void BM_DeleteSavedGames(benchmark::State& state)
{
    qv::bench::BenchProgram bench;
    const int bound = static_cast<int>(state.range(0));
    constexpr int present = 100;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 1; i <= present; ++i) {
            QFile file(qv::SavedGamePath(bench.program(), i * 300));
            if (!file.open(QIODevice::WriteOnly) || file.write("7\r\n") != 3)
                state.SkipWithError("cannot make a saved game");
        }
        state.ResumeTiming();
        qv::DeleteSavedGames(bench.program(), bound);
    }
    if (QFile::exists(qv::SavedGamePath(bench.program(), 300)))
        state.SkipWithError("the saved games were not deleted");
}
BENCHMARK(BM_DeleteSavedGames)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// The start-up look at earlier saves, in a program folder of that many saved games and no
// settings file: one pass over the folder, numbering on after the highest game.
void BM_FinishEarlierSaves(benchmark::State& state)
{
    qv::bench::BenchProgram bench;
    qv::Program& program = bench.program();
    program.IniFile = program.PathOf("qv.ini");
    const int games = static_cast<int>(state.range(0));
    for (int i = 1; i <= games; ++i) {
        QFile file(qv::SavedGamePath(program, i));
        if (!file.open(QIODevice::WriteOnly) || file.write("7\r\n") != 3)
            state.SkipWithError("cannot make a saved game");
    }
    for (auto _ : state) {
        program.GameNumber = 1;
        program.GameTotal = 0;
        qv::FinishEarlierSaves(program);
    }
    if (program.GameNumber != std::min(games + 1, 32767))
        state.SkipWithError("the numbering did not go on after the saved games");
}
BENCHMARK(BM_FinishEarlierSaves)->Arg(0)->Arg(32000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
