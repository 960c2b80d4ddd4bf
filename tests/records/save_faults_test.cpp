#include "core/frm_main.h"
#include "core/program.h"
#include "records/records_support.h"
#include "support/test_program.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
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

// What Reset or Exit showed on a game that could not be saved.
struct FailedSave {
    BoxSeen question;
    QString report;
    BoxSeen offer;
};

// Runs Reset or Exit on a game that cannot be saved: the question answered Yes, the report read
// and, on Reset, the offer of a new game without saving refused.
FailedSave SaveThatFails(frmMain& m, Road road, RecordingSoundPlayer& sounds)
{
    FailedSave seen;
    const bool onExit = road == Road::Exit;
    Dialogs dialogs({test::Answer(true, seen.question, sounds), test::Report(seen.report),
                     test::Answer(false, seen.offer, sounds)});
    if (onExit)
        m.mnuExit_Click();
    else
        m.mnuReset_Click();
    EXPECT_EQ(dialogs.handled(), onExit ? 2 : 3) << "the question, the report and on Reset the offer";
    EXPECT_EQ(dialogs.unexpected(), 0);
    return seen;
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

// A program whose folder or settings file a test puts a fault on.
template <class Case>
class FaultFixture : public ::testing::TestWithParam<Case> {
protected:
    void TearDown() override { readOnly.reset(); }

    ProgramOnSmallFileSystem small;
    std::unique_ptr<Mount> readOnly;
    TestProgram* t = nullptr;
    QByteArray ini;
    int ends = 0;
};

class SaveFaults : public FaultFixture<FaultCase> {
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
};

TEST_P(SaveFaults, NoTornFileTheOperatorToldTheCountersUnchanged)
{
    Program& p = t->program();
    frmMain& m = p.MainWindow();
    Call(p, {4, 44});

    const bool onExit = GetParam().road == Road::Exit;
    const FailedSave failed = SaveThatFails(m, GetParam().road, t->sounds());
    const QString& report = failed.report;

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
    EXPECT_EQ(t->sounds().summary(),
              onExit ? std::vector<QString>({"autoplay.wav/A"})
                     : std::vector<QString>({"autoplay.wav/A", "autoplay.wav/A", "ribbit.wav/A"}))
        << "no cue of success";
    EXPECT_EQ(Tag(m.mnuReset), "");

    if (onExit) {
        EXPECT_EQ(ends, 0) << "the program does not end over an unsaved game";
        EXPECT_TRUE(m.isVisible());
        // The operator can still leave and let the game go.
        {
            BoxSeen seen;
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

// Faults of the settings file, where the game number is kept: a save whose number cannot be
// stored would be overwritten by the next run, so it is not made at all.
enum class IniFault { FolderNamedIni, ReadOnlyIni, NoRoomForIni };

struct IniFaultCase {
    const char* name;
    IniFault fault;
    Road road;
};

void PrintTo(const IniFaultCase& c, std::ostream* os)
{
    *os << c.name;
}

class SettingsFaults : public FaultFixture<IniFaultCase> {
protected:
    void SetUp() override
    {
        const IniFault fault = GetParam().fault;
        if (fault == IniFault::NoRoomForIni) {
            if (const QString why = small.make(); !why.isEmpty())
                GTEST_SKIP() << why.toStdString();
        } else {
            small.t.emplace(false);
        }
        t = &*small.t;

        if (fault == IniFault::FolderNamedIni) {
            // The game number cannot be read either: numbering goes on after the saved game 1.
            ASSERT_TRUE(QDir(t->folder()).mkdir("qv.ini"));
            savedName = "Game1.txt";
            number = 2;
        } else {
            t->writeSettings("GameNumber=2\r\nGameTotal=1\r\n");
            savedName = "Game2.txt";
            number = 2;
        }
        t->writeFile(savedName, "1\r\n2\r\n3\r\n");
        ASSERT_TRUE(t->start());
        t->program().EndProgram = [this] { ++ends; };

        if (fault == IniFault::ReadOnlyIni) {
            QString why;
            readOnly = Mount::ReadOnly(t->path("qv.ini"), why);
            if (!readOnly)
                GTEST_SKIP() << why.toStdString();
        } else if (fault == IniFault::NoRoomForIni) {
            // Room for the game's file, none for the settings file after it.
            t->writeFile("pad", QByteArray(4096, 'p'));
            if (!small.fill())
                GTEST_SKIP() << "could not fill the small file system";
            ASSERT_TRUE(QFile::remove(t->path("pad")));
        }
        ini = t->readFile("qv.ini");
        t->sounds().clear();
    }
    QString savedName;
    int number = 0;
};

TEST_P(SettingsFaults, TheSavedGameStaysAndTheOperatorIsTold)
{
    Program& p = t->program();
    frmMain& m = p.MainWindow();
    Call(p, {29});
    const bool onExit = GetParam().road == Road::Exit;
    const FailedSave failed = SaveThatFails(m, GetParam().road, t->sounds());

    EXPECT_TRUE(failed.report.contains("qv.ini")) << failed.report.toStdString();
    EXPECT_EQ(t->readFile(savedName), "1\r\n2\r\n3\r\n") << "the earlier game is not overwritten";
    EXPECT_EQ(GameFiles(t->folder()), QStringList({savedName})) << "no other file is left";
    EXPECT_EQ(t->readFile("qv.ini"), ini);
    EXPECT_EQ(p.GameNumber, number);
    EXPECT_EQ(m.lblGameNumber->text(), QString::number(number));
    EXPECT_EQ(p.CallCount, 1) << "the game stays on the board";
    EXPECT_EQ(p.Called[29], 1);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(failed.offer.opened, !onExit);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SettingsFaults,
    ::testing::Values(IniFaultCase{"FolderNamedIniReset", IniFault::FolderNamedIni, Road::ResetGame},
                      IniFaultCase{"FolderNamedIniExit", IniFault::FolderNamedIni, Road::Exit},
                      IniFaultCase{"ReadOnlyIniReset", IniFault::ReadOnlyIni, Road::ResetGame},
                      IniFaultCase{"NoRoomForIniReset", IniFault::NoRoomForIni, Road::ResetGame},
                      IniFaultCase{"NoRoomForIniExit", IniFault::NoRoomForIni, Road::Exit}),
    [](const ::testing::TestParamInfo<IniFaultCase>& info) { return std::string(info.param.name); });

// After a failed save on Reset the operator may go on with a new game, leaving this one unsaved.
TEST(SaveFailure, OKOnTheOfferStartsANewGameWithoutSaving)
{
    TestProgram t(false);
    ASSERT_TRUE(QDir(t.folder()).mkdir("qv.ini"));
    t.writeFile("Game1.txt", "1\r\n2\r\n3\r\n");
    ASSERT_TRUE(t.start());
    Program& p = t.program();
    frmMain& m = p.MainWindow();
    p.SoundEffects = true;
    Call(p, {5, 29});
    t.sounds().clear();

    BoxSeen seen;
    BoxSeen offer;
    QString report;
    {
        Dialogs dialogs({test::Answer(true, seen, t.sounds()), test::Report(report),
                         test::Answer(true, offer, t.sounds())});
        m.mnuReset_Click();
        EXPECT_EQ(dialogs.handled(), 3);
        EXPECT_EQ(dialogs.unexpected(), 0);
    }
    EXPECT_TRUE(offer.opened);
    EXPECT_EQ(offer.text, "New Game Without Saving ?");
    EXPECT_EQ(offer.tag, "Reset");
    EXPECT_EQ(p.CallCount, 0) << "a clear board";
    EXPECT_EQ(std::count(p.Called.begin(), p.Called.end(), 1), 0);
    // Without a readable game number, numbering goes on after the saved game 1.
    EXPECT_EQ(p.GameNumber, 2) << "neither counter moves";
    EXPECT_EQ(p.GameTotal, 1);
    EXPECT_EQ(m.lblGameNumber->text(), "2");
    EXPECT_EQ(Tag(m.mnuReset), "");
    EXPECT_EQ(t.readFile("Game1.txt"), "1\r\n2\r\n3\r\n");
    EXPECT_EQ(GameFiles(t.folder()), QStringList({"Game1.txt"}));
    EXPECT_EQ(t.sounds().summary(), std::vector<QString>({"autoplay.wav/A", "autoplay.wav/A", "loadgame.wav/A"}));
}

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
