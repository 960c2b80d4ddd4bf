#pragma once

#include <array>
#include <csignal>
#include <memory>

class QSocketNotifier;

namespace qv {

class Program;

// Brings SIGTERM, SIGINT and SIGHUP (log-out, shutdown, Ctrl+C) into the event loop through a
// self-pipe, where each takes the road of the main window closed by the system. The handlers are
// installed when this is made and the earlier ones put back when it goes.
class SystemSignals {
public:
    static constexpr std::array<int, 3> Handled = {SIGTERM, SIGINT, SIGHUP};

    explicit SystemSignals(Program& program);
    ~SystemSignals();
    SystemSignals(const SystemSignals&) = delete;
    SystemSignals& operator=(const SystemSignals&) = delete;

    // Readable from the moment an end signal has come until the event loop has taken it; -1
    // while no watcher is installed. A wait that does not run the event loop polls it (without
    // reading it) so that it ends at once on a signal.
    static int PendingEndFd();

private:
    void signalled();

    Program& program_;
    int readEnd_ = -1;
    int writeEnd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::array<struct sigaction, Handled.size()> previous_{};
};

}  // namespace qv
