#include "core/frm_main.h"
#include "core/program.h"
#include "records/records_support.h"
#include "support/test_program.h"

#include <QAction>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace qv {
namespace {

using test::BoxSeen;
using test::Call;
using test::Dialogs;
using test::GameFiles;
using test::TestProgram;

// A mount made for one test and taken away when it ends. Making one needs the right to mount
// (root in CI); without it the test is skipped with the reason.
class Mount {
public:
    ~Mount() { ::umount2(path_.constData(), MNT_DETACH); }
    Mount(const Mount&) = delete;
    Mount& operator=(const Mount&) = delete;

    // The folder, bound onto itself read-only.
    static std::unique_ptr<Mount> ReadOnly(const QString& folder, QString& why)
    {
        const QByteArray path = folder.toLocal8Bit();
        if (::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0) {
            why = QString("cannot bind-mount %1: %2").arg(folder, std::strerror(errno));
            return nullptr;
        }
        std::unique_ptr<Mount> made(new Mount(path));
        if (::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            why = QString("cannot make %1 read-only: %2").arg(folder, std::strerror(errno));
            return nullptr;
        }
        return made;
    }

    // A file system of `kib` KiB over the folder.
    static std::unique_ptr<Mount> SmallFileSystem(const QString& folder, int kib, QString& why)
    {
        const QByteArray path = folder.toLocal8Bit();
        const QByteArray size = "size=" + QByteArray::number(kib) + "k";
        if (::mount("tmpfs", path.constData(), "tmpfs", 0, size.constData()) != 0) {
            why = QString("cannot mount a small tmpfs on %1: %2").arg(folder, std::strerror(errno));
            return nullptr;
        }
        return std::unique_ptr<Mount>(new Mount(path));
    }

private:
    explicit Mount(QByteArray path) : path_(std::move(path)) {}
    QByteArray path_;
};

// Writes into `path` until the file system has no room left; true when it is full.
bool FillUp(const QString& path)
{
    const int fd = ::open(path.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const std::vector<char> block(64 * 1024, 'x');
    for (size_t chunk : {block.size(), size_t(512), size_t(1)}) {
        while (::write(fd, block.data(), chunk) == static_cast<ssize_t>(chunk)) {
        }
    }
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

bool CanCreateFileIn(const QString& folder)
{
    QFile probe(folder + "/probe");
    const bool made = probe.open(QIODevice::WriteOnly) && probe.write("1\r\n") == 3 && probe.flush();
    probe.close();
    probe.remove();
    return made;
}

enum class Fault { ReadOnlyFolder, FullFileSystem };
enum class Road { ResetGame, Exit };

struct FaultCase {
    const char* name;
    Fault fault;
    Road road;
};

void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

// A test program whose folder lies on a small file system of its own.
struct ProgramOnSmallFileSystem {
    ~ProgramOnSmallFileSystem()
    {
        // The program folder goes before the file system under it.
        t.reset();
        mount.reset();
    }
    // Returns why it could not be made; empty when it was.
    QString make()
    {
        if (!base.isValid())
            return "no temporary folder";
        QString why;
        mount = Mount::SmallFileSystem(base.path(), 256, why);
        if (!mount)
            return why;
        const QByteArray oldTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", base.path().toLocal8Bit());
        t.emplace(false);
        if (oldTmp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", oldTmp);
        if (!t->folder().startsWith(base.path()))
            return "the program folder was not made on the small file system";
        return {};
    }
    bool fill() { return FillUp(base.path() + "/filler"); }

    QTemporaryDir base;
    std::unique_ptr<Mount> mount;
    std::optional<TestProgram> t;
};

class SaveFaults : public ::testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override
    {
        const bool full = GetParam().fault == Fault::FullFileSystem;
        if (full) {
            if (const QString why = small.make(); !why.isEmpty())
                GTEST_SKIP() << why.toStdString();
        } else {
            small.t.emplace(false);
        }
        t = &*small.t;

        t->writeSettings("GameNumber=2\r\nGameTotal=1\r\n");
        // A file left under the current number from an earlier numbering.
        t->writeFile("Game2.txt", "71\r\n");
        ASSERT_TRUE(t->start());
        t->program().EndProgram = [this] { ++ends; };

        if (full) {
            if (!small.fill())
                GTEST_SKIP() << "could not fill the small file system";
        } else {
            QString why;
            readOnly = Mount::ReadOnly(t->folder(), why);
            if (!readOnly)
                GTEST_SKIP() << why.toStdString();
        }
        if (CanCreateFileIn(t->folder()))
            GTEST_SKIP() << "the program folder still takes new files";
        ini = t->readFile("qv.ini");
        t->sounds().clear();
    }
    void TearDown() override { readOnly.reset(); }

    ProgramOnSmallFileSystem small;
    std::unique_ptr<Mount> readOnly;
    TestProgram* t = nullptr;
    QByteArray ini;
    int ends = 0;
};

TEST_P(SaveFaults, NoTornFileTheOperatorToldTheCountersUnchanged)
{
    Program& p = t->program();
    frmMain& m = p.MainWindow();
    Call(p, {4, 44});

    BoxSeen seen;
    QString report;
    {
        Dialogs dialogs({test::Answer(true, seen, t->sounds()), test::Report(report)});
        if (GetParam().road == Road::Exit)
            m.mnuExit_Click();
        else
            m.mnuReset_Click();
        EXPECT_EQ(dialogs.handled(), 2) << "the question, then the report";
        EXPECT_EQ(dialogs.unexpected(), 0);
    }

    EXPECT_TRUE(report.contains("Game2.txt")) << report.toStdString();
    EXPECT_EQ(t->readFile("Game2.txt"), "71\r\n") << "the file is whole: the old one, not half a new one";
    EXPECT_EQ(GameFiles(t->folder()), QStringList({"Game2.txt"})) << "no temporary file is left";
    EXPECT_EQ(t->readFile("qv.ini"), ini);
    EXPECT_EQ(p.GameNumber, 2);
    EXPECT_EQ(p.GameTotal, 1);
    EXPECT_EQ(m.lblGameNumber->text(), "2");
    EXPECT_EQ(p.CallCount, 2) << "the game the operator chose to keep stays on the board";
    EXPECT_EQ(p.Called[44], 1);
    EXPECT_FALSE(p.Exiting);
    EXPECT_EQ(t->sounds().summary(), std::vector<QString>({"autoplay.wav/A"})) << "no cue of success";
    EXPECT_EQ(m.mnuReset->data().toString(), "");

    if (GetParam().road == Road::Exit) {
        EXPECT_EQ(ends, 0) << "the program does not end over an unsaved game";
        EXPECT_TRUE(m.isVisible());
        // The operator can still leave and let the game go.
        {
            Dialogs dialogs({test::Answer(false, seen, t->sounds())});
            m.mnuExit_Click();
        }
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(t->readFile("Game2.txt"), "71\r\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFaults,
                         ::testing::Values(FaultCase{"ReadOnlyFolderReset", Fault::ReadOnlyFolder, Road::ResetGame},
                                           FaultCase{"ReadOnlyFolderExit", Fault::ReadOnlyFolder, Road::Exit},
                                           FaultCase{"FullFileSystemReset", Fault::FullFileSystem, Road::ResetGame},
                                           FaultCase{"FullFileSystemExit", Fault::FullFileSystem, Road::Exit}),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(ClearSavedGamesFault, OnAFullFileSystemTheSettingsFileStaysWhole)
{
    ProgramOnSmallFileSystem small;
    if (const QString why = small.make(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    TestProgram& t = *small.t;
    t.writeSettings("GameNumber=3\r\nGameTotal=2\r\nLastWinner=Ada\r\n");
    // No saved-game file is left to delete, so the clearing frees no room for the settings.
    ASSERT_TRUE(t.start());
    const QByteArray ini = t.readFile("qv.ini");
    if (!small.fill())
        GTEST_SKIP() << "could not fill the small file system";

    BoxSeen seen;
    {
        Dialogs dialogs({test::Answer(true, seen, t.sounds())});
        t.program().MainWindow().mnuSavedGamesClear_Click();
    }
    EXPECT_EQ(t.readFile("qv.ini"), ini) << "a settings write that does not fit leaves the old file whole";
    EXPECT_EQ(t.program().GameNumber, 1);
}

// A saved game that cannot be deleted (a mount point here) does not stop the others going.
TEST(ClearSavedGamesFault, AFileThatCannotBeDeletedLeavesTheOthersCleared)
{
    TestProgram t(false);
    t.writeSettings("GameNumber=4\r\nGameTotal=3\r\n");
    for (const char* name : {"Game1.txt", "Game2.txt", "Game3.txt"})
        t.writeFile(name, "1\r\n");
    ASSERT_TRUE(t.start());
    QString why;
    std::unique_ptr<Mount> pinned = Mount::ReadOnly(t.path("Game2.txt"), why);
    if (!pinned)
        GTEST_SKIP() << why.toStdString();
    ASSERT_FALSE(QFile::remove(t.path("Game2.txt"))) << "the file must resist deletion for this test";

    frmMain& m = t.program().MainWindow();
    t.sounds().clear();
    BoxSeen seen;
    {
        Dialogs dialogs({test::Answer(true, seen, t.sounds())});
        m.mnuSavedGamesClear_Click();
    }
    EXPECT_EQ(GameFiles(t.folder()), QStringList({"Game2.txt"}));
    EXPECT_EQ(t.program().GameTotal, 0);
    EXPECT_EQ(t.program().GameNumber, 1);
    EXPECT_EQ(m.lblGameNumber->text(), "1");
    EXPECT_EQ(t.sounds().summary(), std::vector<QString>({"autoplay.wav/A", "loadgame.wav/A"}));
    pinned.reset();
}

}  // namespace
}  // namespace qv
