#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <chrono>
#include <future>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::test {

// Makes a FIFO (a named pipe) at `path`; true when made.
inline bool MakeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
}

// Runs `read` on a thread of its own and returns what it gives. A read that opens the FIFO at
// `fifo` and waits there for a writer would hang the test; instead `bait` is written into the
// FIFO, which lets such a read end, so the test sees the bait in what was read.
template <class Read>
auto ReadBesideFifo(const QString& fifo, Read read, const QByteArray& bait)
{
    auto result = std::async(std::launch::async, std::move(read));
    while (result.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        [[maybe_unused]] const ssize_t written = ::write(fd, bait.constData(), size_t(bait.size()));
        ::close(fd);
    }
    return result.get();
}

}  // namespace qv::test
