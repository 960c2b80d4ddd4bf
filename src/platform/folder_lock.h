#pragma once

#include <QString>

namespace qv {

// Holds a lock file for as long as it lives, so that only one running copy of the program uses
// a program folder. The lock is the system's lock on the open file: it goes with the process
// however that ends, so a lock file left by a copy that died holds nothing.
class FolderLock {
public:
    enum class State {
        Held,          // this copy holds the lock
        HeldElsewhere, // another running copy holds it
        Unavailable,   // no lock file can be made or locked there (a read-only folder, say)
    };

    explicit FolderLock(QString path);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }

private:
    QString path_;
    int fd_ = -1;
    State state_ = State::Unavailable;
};

}  // namespace qv
