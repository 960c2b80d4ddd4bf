#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <vector>

namespace qv::test {

// While it lives, a test run by the superuser acts as an ordinary user (nobody, 65534), so
// that file permissions bind it as they bind the operator; the given folders, with all they
// hold but the paths in `othersFiles`, are handed to that user first, so those stay another
// user's. Run by anyone else it changes nothing. The superuser's rights come back when it ends.
class AsOrdinaryUser {
public:
    explicit AsOrdinaryUser(const QStringList& folders, const QStringList& othersFiles = {});
    ~AsOrdinaryUser();
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

    // Empty when the test now runs without special rights; else why it could not drop them.
    QString failure() const { return failure_; }

private:
    bool dropped_ = false;
    std::vector<gid_t> groups_;
    QString failure_;
};

}  // namespace qv::test
