#include "bench_support.h"

#include "core/game_list.h"
#include "core/program.h"
#include "core/settings.h"
#include "platform/sound.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A program folder holding the full settings file and the stock game list of the fixtures.
class Folder {
public:
    Folder()
    {
        copy(QStringLiteral(QV_FIXTURES "/settings/full.ini"), "qv.ini");
        copy(QStringLiteral(QV_FIXTURES "/games/stock.ini"), "games.ini");
    }
    QString path() const { return dir_.path(); }

private:
    void copy(const QString& from, const QString& to)
    {
        QFile::remove(dir_.filePath(to));
        if (!QFile::copy(from, dir_.filePath(to)))
            qFatal("cannot copy %s", qPrintable(from));
        QFile::setPermissions(dir_.filePath(to), QFile::ReadOwner | QFile::WriteOwner);
    }

    QTemporaryDir dir_;
};

// Reads and applies all seventeen keys to a main window that already exists, as at start-up
// after the window has been created by the first key.
void BM_LoadSettings(benchmark::State& state)
{
    Folder folder;
    qv::Program program(folder.path(), std::make_unique<qv::SilentSoundPlayer>());
    qv::LoadSettings(program);
    for (auto _ : state)
        qv::LoadSettings(program);
}
BENCHMARK(BM_LoadSettings)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_LoadGameList(benchmark::State& state)
{
    Folder folder;
    qv::Program program(folder.path(), std::make_unique<qv::SilentSoundPlayer>());
    for (auto _ : state) {
        qv::LoadGameList(program);
        benchmark::DoNotOptimize(program.gameList.count);
    }
}
BENCHMARK(BM_LoadGameList)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
