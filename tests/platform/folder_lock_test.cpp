/*
 * Checks the three states of a lock file: held, held by another, and not available. Each test
 * works in its own temporary folder and reads the state right after constructing a `FolderLock`;
 * destroying the holder releases the lock and removes the file.
 */
#include "platform/folder_lock.h"

#include "support/fifo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace qv {
namespace {

using State = FolderLock::State;

TEST(FolderLock, OneHolderAtATimeAndTheFileGoesWithIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("qv.lock");
    // On the heap so that the test can release it midway with `reset`.
    auto first = std::make_unique<FolderLock>(path);
    EXPECT_EQ(first->state(), State::Held);
    EXPECT_TRUE(QFile::exists(path));
    {
        const FolderLock second(path);
        EXPECT_EQ(second.state(), State::HeldElsewhere);
    }
    EXPECT_TRUE(QFile::exists(path)) << "a refused copy leaves the holder's file alone";

    first.reset();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(FolderLock(path).state(), State::Held);
}

TEST(FolderLock, AFileLeftByACopyThatDiedHoldsNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("qv.lock");
    QFile left(path);
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("4242\n");
    left.close();
    ASSERT_TRUE(left.setPermissions(QFileDevice::ReadOwner));
    // The file's existence does not count as a lock, and neither its content nor its missing write
    // permission may stop a new holder.
    EXPECT_EQ(FolderLock(path).state(), State::Held);
}

TEST(FolderLock, NoLockWhereNoFileCanBeLocked)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.lock"));
    EXPECT_EQ(FolderLock(dir.filePath("folder.lock")).state(), State::Unavailable);
    EXPECT_EQ(FolderLock(dir.filePath("missing/qv.lock")).state(), State::Unavailable);
    ASSERT_TRUE(test::MakeFifo(dir.filePath("fifo.lock")));
    EXPECT_EQ(FolderLock(dir.filePath("fifo.lock")).state(), State::Unavailable) << "without waiting on it";
    // The link's target does not exist, so opening through the link could create it; the last
    // check shows that nothing was.
    ASSERT_TRUE(QFile::link(dir.filePath("elsewhere"), dir.filePath("link.lock")));
    EXPECT_EQ(FolderLock(dir.filePath("link.lock")).state(), State::Unavailable) << "a link is not followed";
    EXPECT_FALSE(QFile::exists(dir.filePath("elsewhere")));
}

}  // namespace
}  // namespace qv
