#include "platform/folder_lock.h"

#include <QFile>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

namespace {

// Opens the lock file, made when missing; a lock file that only reads can still be locked.
int OpenLockFile(const QByteArray& path)
{
    constexpr int flags = O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    const int fd = ::open(path.constData(), O_RDWR | flags, 0644);
    if (fd >= 0 || (errno != EACCES && errno != EROFS && errno != EPERM))
        return fd;
    return ::open(path.constData(), O_RDONLY | flags, 0644);
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

FolderLock::FolderLock(QString path) : path_(std::move(path))
{
    const QByteArray name = QFile::encodeName(path_);
    // A copy that ends removes its lock file; one that opened the file just before then locks
    // a file that is gone, and tries again on the new one.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int fd = OpenLockFile(name);
        if (fd < 0)
            return;
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            return;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int why = errno;
            ::close(fd);
            if (why == EWOULDBLOCK)
                state_ = State::HeldElsewhere;
            return;
        }
        struct stat named {};
        if (::stat(name.constData(), &named) == 0 && SameFile(opened, named)) {
            fd_ = fd;
            state_ = State::Held;
            return;
        }
        ::close(fd);
    }
}

FolderLock::~FolderLock()
{
    if (fd_ < 0)
        return;
    // Removed while still locked, so no other copy takes the file that is going.
    ::unlink(QFile::encodeName(path_).constData());
    ::close(fd_);
}

}  // namespace qv
