#pragma once

#include <QString>

namespace qv {

// Holds a program folder for as long as it lives, so that only one running copy of the program
// uses it. The lock is the system's lock on the open folder itself: no file in the folder can
// stand in its way, it goes with the process however that ends, and a folder that only reads
// is held as well.
class FolderLock {
public:
    enum class State {
        Held,          // this copy holds the folder
        HeldElsewhere, // another running copy holds it
        Unavailable,   // the folder cannot be opened or locked (a file system without locks, say)
    };

    explicit FolderLock(const QString& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};

}  // namespace qv
