#include "bench_support.h"

#include "core/game.h"
#include "records/clear_saved_games.h"

#include <QFile>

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

// Reset with one number called, beside as many saved games as the argument: the save looks up
// its own file, which is not there yet, in a folder that holds all the others.
void BM_ResetBesideSavedGames(benchmark::State& state)
{
    qv::bench::BenchProgram bench;
    qv::Program& program = bench.program();
    qv::bench::StartShown(program);
    const int saved = static_cast<int>(state.range(0));
    for (int i = 1; i <= saved; ++i) {
        QFile file(qv::SavedGamePath(program, i));
        if (!file.open(QIODevice::WriteOnly) || file.write("7\r\n") != 3)
            state.SkipWithError("cannot make a saved game");
    }
    const auto number = qint16(saved + 1);
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(qv::SavedGamePath(program, number));
        program.GameNumber = number;
        program.GameTotal = qint16(saved);
        program.Called[7] = 1;
        program.CallCount = 1;
        state.ResumeTiming();
        if (!qv::ResetGame(program))
            state.SkipWithError("the reset did not save the game");
    }
    if (!QFile::exists(qv::SavedGamePath(program, number)))
        state.SkipWithError("the game was not saved");
}
BENCHMARK(BM_ResetBesideSavedGames)->Arg(10)->Arg(32000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
