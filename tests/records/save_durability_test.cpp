#include "core/game.h"
#include "core/program.h"
#include "records/records_support.h"
#include "support/test_program.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <dlfcn.h>
#include <unistd.h>

// This test program stands between the program and the C library's fsync, fdatasync and rename,
// and notes, while a test watches, what each call did to the program folder: what reaches the
// disk, and in which order, is what survives a power cut.
namespace qv {
namespace {

using test::Call;
using test::TestProgram;

class DiskWatch {
public:
    DiskWatch(const TestProgram& t, QByteArray numbers)
        : folder_(QFileInfo(t.folder()).canonicalFilePath()), numbers_(std::move(numbers))
    {
        counters_ = counters();
    }

    void synced(int fd)
    {
        const QString path = QFileInfo(QFile::symLinkTarget("/proc/self/fd/" + QString::number(fd))).absoluteFilePath();
        if (path == folder_) {
            events_.push_back("folder synced");
        } else if (QFileInfo(path).fileName().startsWith(".Game")) {
            QFile file(path);
            const bool whole = file.open(QIODevice::ReadOnly) && file.readAll() == numbers_;
            events_.push_back(whole ? "numbers synced" : "part of the numbers synced");
        } else if (QFileInfo(path).fileName().startsWith(".qv.ini.")) {
            events_.push_back("settings synced");
        }
    }

    void renamed(const QString& to)
    {
        const QString name = QFileInfo(to).fileName();
        if (name.startsWith("Game")) {
            events_.push_back("game put in place as " + name.toStdString());
        } else if (name == "qv.ini") {
            const std::pair<QString, QString> now = counters();
            if (now.first != counters_.first)
                events_.push_back("GameNumber stored");
            if (now.second != counters_.second)
                events_.push_back("GameTotal stored");
            counters_ = now;
        }
    }

    const std::vector<std::string>& events() const { return events_; }

private:
    std::pair<QString, QString> counters() const
    {
        const QString ini = folder_ + "/qv.ini";
        return {ReadProfileString(ini, "Controls", "GameNumber"), ReadProfileString(ini, "Controls", "GameTotal")};
    }

    QString folder_;
    QByteArray numbers_;
    std::pair<QString, QString> counters_;
    std::vector<std::string> events_;
};

DiskWatch* watching = nullptr;

// Watches the disk for as long as it lives.
class Watching {
public:
    explicit Watching(DiskWatch& watch) { watching = &watch; }
    ~Watching() { watching = nullptr; }
    Watching(const Watching&) = delete;
    Watching& operator=(const Watching&) = delete;
};

template <class Function>
Function* Real(const char* name)
{
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

int Synced(int fd, int result)
{
    if (watching && result == 0)
        watching->synced(fd);
    return result;
}

}  // namespace
}  // namespace qv

extern "C" int fsync(int fd)
{
    static auto* real = qv::Real<int(int)>("fsync");
    return qv::Synced(fd, real(fd));
}

extern "C" int fdatasync(int fd)
{
    static auto* real = qv::Real<int(int)>("fdatasync");
    return qv::Synced(fd, real(fd));
}

extern "C" int rename(const char* from, const char* to)
{
    static auto* real = qv::Real<int(const char*, const char*)>("rename");
    const int result = real(from, to);
    if (qv::watching && result == 0)
        qv::watching->renamed(QFile::decodeName(to));
    return result;
}

namespace qv {
namespace {

// A power cut at any point of a save loses no game that the stored numbers count: the numbers are
// on the disk before GameNumber moves past them, and the game's file is in place on the disk
// before GameTotal counts it.
TEST(SaveOnTheDisk, EachStepReachesTheDiskBeforeTheNextCountsOnIt)
{
    TestProgram t;
    t.writeSettings("GameNumber=3\r\nGameTotal=2\r\n");
    ASSERT_TRUE(t.start());
    Call(t.program(), {42, 5, 17});

    DiskWatch watch(t, "5\r\n17\r\n42\r\n");
    {
        Watching on(watch);
        ASSERT_TRUE(ResetGame(t.program()));
    }
    // Each counter is a settings write of its own, whole on the disk before its rename, and the
    // rename on the disk after it.
    EXPECT_EQ(watch.events(),
              std::vector<std::string>({"numbers synced", "folder synced",                              //
                                        "settings synced", "folder synced", "GameNumber stored",        //
                                        "folder synced", "game put in place as Game3.txt", "folder synced",  //
                                        "settings synced", "folder synced", "GameTotal stored", "folder synced"}));
    EXPECT_EQ(t.readFile("Game3.txt"), "5\r\n17\r\n42\r\n");
    EXPECT_EQ(QFile::permissions(t.path("Game3.txt")),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup |
                  QFile::ReadOther)
        << "a saved game is readable by all, as any new file";
}

// The save that a kill cut short, finished at the next start, is on the disk before the program
// goes on.
TEST(SaveOnTheDisk, AKilledSaveFinishedAtStartReachesTheDisk)
{
    TestProgram t;
    t.writeSettings("GameNumber=4\r\nGameTotal=2\r\n");
    t.writeFile(".Game3.txt.Qk7yZa", "8\r\n61\r\n");

    DiskWatch watch(t, "8\r\n61\r\n");
    {
        Watching on(watch);
        ASSERT_TRUE(t.start());
    }
    EXPECT_EQ(watch.events(), std::vector<std::string>({"game put in place as Game3.txt", "folder synced"}));
}

}  // namespace
}  // namespace qv
