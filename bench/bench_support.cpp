/*
 * Gives the benchmarks a temporary program folder, a started and visible main window, and a memory
 * reading. BenchProgram fills the folder before it builds the Program on it; StartShown then runs
 * Main and pumps events until the window is exposed.
 */
#include "bench_support.h"

#include "core/frm_main.h"
#include "core/startup.h"
#include "platform/sound.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <fstream>
#include <string>

namespace qv::bench {

void CopyShippedData(const QString& folder)
{
    const QString data = qEnvironmentVariable("QV_DATA_DIR", QStringLiteral(QV_DATA_DIR));
    QDirIterator it(data, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = folder + '/' + QDir(data).relativeFilePath(from);
        QDir().mkpath(QFileInfo(to).path());
        QFile::copy(from, to);
    }
}

BenchProgram::BenchProgram()
{
    CopyShippedData(dir_.path());
    program_ = std::make_unique<Program>(dir_.path(), std::make_unique<SilentSoundPlayer>());
    program_->EndProgram = [] {};
}

void StartShown(Program& program)
{
    Main(program);
    QWindow* window = program.MainWindow().windowHandle();
    QElapsedTimer waited;
    waited.start();
    // Gives up after five seconds, or at once without a window handle, so a benchmark cannot hang
    // here.
    while (window && !window->isExposed() && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

long ResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // A line such as "VmRSS:   5120 kB" gives 5120: stol skips the blanks and stops before the
    // unit.
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

}  // namespace qv::bench
