#include "bench_support.h"

#include "core/game.h"
#include "records/clear_saved_games.h"

#include <QFile>

#include <algorithm>

#include <benchmark/benchmark.h>

namespace {

// Saved games 1 to `count` in the program folder, each of one number.
void MakeSavedGames(benchmark::State& state, qv::Program& program, int count)
{
    for (int i = 1; i <= count; ++i) {
        QFile file(qv::SavedGamePath(program, i));
        if (!file.open(QIODevice::WriteOnly) || file.write("7\r\n") != 3)
            state.SkipWithError("cannot make a saved game");
    }
}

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
    MakeSavedGames(state, program, games);
    for (auto _ : state) {
        program.GameNumber = 1;
        program.GameTotal = 0;
        qv::FinishEarlierSaves(program);
    }
    if (program.GameNumber != std::min(games + 1, 32767))
        state.SkipWithError("the numbering did not go on after the saved games");
}
BENCHMARK(BM_FinishEarlierSaves)->Arg(0)->Arg(32000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// Reset with one number called, beside as many saved games as the argument: the save looks up
// its own file, which is not there yet, in a folder that holds all the others.
void BM_ResetBesideSavedGames(benchmark::State& state)
{
    qv::bench::BenchProgram bench;
    qv::Program& program = bench.program();
    qv::bench::StartShown(program);
    const int saved = static_cast<int>(state.range(0));
    MakeSavedGames(state, program, saved);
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
