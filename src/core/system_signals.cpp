/*
 * Carries system signals into the Qt event loop: the handler only writes a byte to a pipe, and a
 * notifier on the read end then runs signalled(), which ends the program in ordinary code. Static
 * atomics share the pipe ends with the handler.
 */
#include "core/system_signals.h"

#include "core/frm_main.h"
#include "core/program.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace qv {
namespace {

// A signal handler reaches nothing but what is static: the pipe's write end.
std::atomic<int> SignalPipe{-1};
std::atomic<int> SignalPipeReadEnd{-1};

extern "C" void OnSystemSignal(int)
{
    // write may change errno, which the interrupted code may be about to read.
    const int savedErrno = errno;
    const int fd = SignalPipe.load();
    if (fd >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

}  // namespace

SystemSignals::SystemSignals(Program& program) : program_(program)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    readEnd_ = ends[0];
    writeEnd_ = ends[1];
    // Stored before the handlers are installed, so the first signal already finds the pipe.
    SignalPipe.store(writeEnd_);
    SignalPipeReadEnd.store(readEnd_);
    notifier_ = std::make_unique<QSocketNotifier>(readEnd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { signalled(); });

    struct sigaction action{};
    action.sa_handler = OnSystemSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < Handled.size(); ++i)
        sigaction(Handled[i], &action, &previous_[i]);
}

SystemSignals::~SystemSignals()
{
    if (readEnd_ < 0)
        return;
    // The earlier handlers return first, so no new signal is aimed at a pipe about to close.
    for (size_t i = 0; i < Handled.size(); ++i)
        sigaction(Handled[i], &previous_[i], nullptr);
    SignalPipe.store(-1);
    SignalPipeReadEnd.store(-1);
    notifier_.reset();
    ::close(readEnd_);
    ::close(writeEnd_);
}

int SystemSignals::PendingEndFd()
{
    return SignalPipeReadEnd.load();
}

void SystemSignals::signalled()
{
    // Emptied completely, since a leftover byte would wake the notifier again; the non-blocking
    // read ends the loop.
    char bytes[64];
    while (::read(readEnd_, bytes, sizeof bytes) > 0) {
    }
    if (frmMain* main = program_.mainWindowIfCreated())
        main->frmMain_QueryUnload();
    else if (program_.BeginEnd() && program_.EndProgram)
        program_.EndProgram();
}

}  // namespace qv
