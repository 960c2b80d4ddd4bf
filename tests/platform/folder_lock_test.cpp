/*
 * Checks that a folder has one FolderLock holder at a time, that holding it adds no entry to the
 * folder, and that entries already there change neither. A lock lasts as long as its object, so
 * each test makes a second lock while the first is alive and compares their states. The folder is
 * listed before and after to show that its contents stayed the same.
 */
#include "platform/folder_lock.h"

#include "support/fifo.h"
#include "support/ordinary_user.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qv {
namespace {

using State = FolderLock::State;

// Without Hidden and System in the filter, dot files, FIFOs and links to nowhere would be left out
// and a leftover could go unseen.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(FolderLock, OneHolderAtATimeWritingNothing)
{
    QTemporaryDir dir;
    auto first = std::make_unique<FolderLock>(dir.path());
    EXPECT_EQ(first->state(), State::Held);
    // The refused lock is destroyed at the end of this statement. The next line is refused as
    // well, so that destruction must not free the folder for its real holder.
    EXPECT_EQ(FolderLock(dir.path()).state(), State::HeldElsewhere);
    EXPECT_EQ(FolderLock(dir.path() + "/").state(), State::HeldElsewhere) << "the same folder by another spelling";
    EXPECT_TRUE(Entries(dir.path()).isEmpty());

    // Destroying the holder is what releases the folder: the same call that was refused above now
    // succeeds.
    first.reset();
    EXPECT_EQ(FolderLock(dir.path()).state(), State::Held);
    EXPECT_EQ(FolderLock(dir.filePath("missing")).state(), State::Unavailable);
}

// Whatever an ordinary user finds in the folder, also at the name of the lock file of earlier
// versions, and in a folder that only reads, one copy holds it and the next is refused.
TEST(FolderLock, NothingInTheFolderLetsASecondHolderIn)
{
    struct Case {
        const char* name;
        std::function<bool(const QString& folder)> make;
        bool othersFile = false;
    };
    const Case cases[] = {
        {"a folder", [](const QString& folder) { return QDir(folder).mkdir("qv.lock"); }},
        {"a FIFO", [](const QString& folder) { return test::MakeFifo(folder + "/qv.lock"); }},
        {"a link to nowhere",
         [](const QString& folder) { return QFile::link(folder + "/elsewhere", folder + "/qv.lock"); }},
        {"another user's file that this one cannot open",
         [](const QString& folder) {
             QFile file(folder + "/qv.lock");
             return file.open(QIODevice::WriteOnly) && file.setPermissions(QFileDevice::ReadOwner);
         },
         true},
        {"a folder that only reads",
         [](const QString& folder) {
             return QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                      QFileDevice::ReadOther | QFileDevice::ExeOther);
         }},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString folder = dir.path();
        ASSERT_TRUE(c.make(folder)) << c.name;
        // Taken after the case has made its entry, so the later comparison also notices if the
        // lock removed or replaced it.
        const QStringList before = Entries(folder);
        {
            // Declared before the locks and so destroyed after them: both are taken and released
            // while this object is alive, and it is gone before the folder is listed again.
            const test::AsOrdinaryUser user({folder}, c.othersFile ? QStringList{folder + "/qv.lock"} : QStringList{});
            ASSERT_EQ(user.failure(), "") << c.name;
            const FolderLock first(folder);
            EXPECT_EQ(first.state(), State::Held) << c.name;
            EXPECT_EQ(FolderLock(folder).state(), State::HeldElsewhere) << c.name;
        }
        EXPECT_EQ(Entries(folder), before) << c.name;
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

}  // namespace
}  // namespace qv
