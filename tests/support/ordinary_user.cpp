/*
 * Moves a root process to uid and gid 65534 for one scope, first changing the owner of the given
 * folder trees while it still may. The constructor saves the supplementary groups and sets a flag
 * only once every id is switched. The destructor relies on both to undo the switch, but leaves the
 * ownership changes in place.
 */
#include "support/ordinary_user.h"

#include <QDirIterator>
#include <QFile>

#include <grp.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace qv::test {

namespace {

constexpr uid_t Nobody = 65534;

bool HandOver(const QString& path)
{
    // lchown changes a symbolic link itself, so the file it points to keeps its owner.
    return ::lchown(QFile::encodeName(path).constData(), Nobody, Nobody) == 0;
}

}  // namespace

AsOrdinaryUser::AsOrdinaryUser(const QStringList& folders, const QStringList& othersFiles)
{
    if (::geteuid() != 0)
        return;
    for (const QString& folder : folders) {
        bool handed = HandOver(folder);
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // HandOver stands before `handed` so that one failure does not stop the rest from
            // being tried.
            if (!othersFiles.contains(path))
                handed = HandOver(path) && handed;
        }
        if (!handed) {
            failure_ = QString("cannot hand %1 to the ordinary user: %2").arg(folder, std::strerror(errno));
            return;
        }
    }
    groups_.resize(size_t(::getgroups(0, nullptr)));
    if (::getgroups(int(groups_.size()), groups_.data()) < 0)
        groups_.clear();
    // The saved ids stay the superuser's, so that the rights can be taken back.
    const gid_t nobodyGroup = Nobody;
    // Groups and gid go first, since changing them needs the privilege that setresuid gives up.
    if (::setgroups(1, &nobodyGroup) != 0 || ::setresgid(Nobody, Nobody, 0) != 0 ||
        ::setresuid(Nobody, Nobody, 0) != 0) {
        failure_ = QString("cannot act as the ordinary user: %1").arg(std::strerror(errno));
        ::setresgid(0, 0, 0);
        ::setgroups(groups_.size(), groups_.data());
        return;
    }
    dropped_ = true;
}

AsOrdinaryUser::~AsOrdinaryUser()
{
    if (!dropped_)
        return;
    // The uid comes back first, as restoring the gid and groups needs its privilege.
    if (::setresuid(0, 0, 0) != 0 || ::setresgid(0, 0, 0) != 0 || ::setgroups(groups_.size(), groups_.data()) != 0)
        std::abort();  // a test that cannot take its rights back must not go on as someone else
}

}  // namespace qv::test
