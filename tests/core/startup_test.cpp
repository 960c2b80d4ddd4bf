/*
 * Runs complete start-ups in a TestProgram's folder and checks the sound, the counters and the
 * files found afterwards. The folder has to be filled before t.start(), because start-up reads the
 * counters and the saved games from it. Contents lists describe both the files to create and the
 * files expected, with "/" for a folder and "-> " before a link's target. Together the cases hold
 * start-up to two rules: it leaves qv.ini as it found it, and without a usable GameNumber it goes
 * on after the highest saved game.
 */
#include "core/frm_main.h"
#include "core/game.h"
#include "core/program.h"
#include "core/startup.h"
#include "core/widgets.h"
#include "platform/profile.h"
#include "support/modals.h"
#include "support/test_program.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qv {
namespace {

using test::TestProgram;

TEST(StartUp, PlaysTheStartSoundOnceTheWindowIsShownWhateverTheSwitch)
{
    for (const char* beep : {"True", "False"}) {
        SCOPED_TRACE(beep);
        TestProgram t;
        t.writeSettings(QByteArray("BeepSwitch=") + beep + "\r\n");
        bool shownAtTheSound = false;
        // Runs at the moment a sound is played, which is the only time the order of sound and
        // window can be seen. The null check covers a sound played before the window exists.
        t.sounds().onPlay = [&](const RecordingSoundPlayer::Play&) {
            frmMain* main = t.program().mainWindowIfCreated();
            shownAtTheSound = main && main->isVisible();
        };
        ASSERT_TRUE(t.start());
        EXPECT_EQ(t.sounds().summary(), std::vector<QString>({"startgame.wav/A"}));
        EXPECT_TRUE(shownAtTheSound);
        // The hook refers to shownAtTheSound, which is declared after t and so destroyed before
        // it. Without this line, a sound played while t is being destroyed would write to a dead
        // variable.
        t.sounds().onPlay = nullptr;
    }
}

TEST(StartUp, WithoutASettingsFileWritesNothing)
{
    TestProgram t;
    // Hidden files are listed too, so a temporary file such as .qv.ini.xQkiRZ left behind would
    // show.
    const QStringList before = QDir(t.folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    ASSERT_TRUE(t.start());
    EXPECT_EQ(QDir(t.folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name), before);
    EXPECT_EQ(t.program().MainWindow().lblGameNumber->text(), "1");
}

// A second copy started in the same program folder says so and ends, writing nothing, while the
// first keeps its game; once the first has ended, a copy starts there again.
TEST(StartUp, ASecondCopyInTheSameFolderIsRefused)
{
    TestProgram t;
    t.writeSettings("GameNumber=3\r\nSpeed=1000\r\n");
    ASSERT_TRUE(t.start());
    // This call exists only in the first copy's memory; it shows at the end that the second start
    // did not touch the running game.
    t.program().Called[12] = 1;
    t.program().CallCount = 1;
    const QByteArray ini = t.readFile("qv.ini");
    const QStringList files = QDir(t.folder()).entryList(QDir::AllEntries | QDir::Hidden, QDir::Name);

    auto secondSounds = std::make_unique<RecordingSoundPlayer>();
    // Taken before the player is moved into the second program and usable only while that program
    // lives, so it is read before second.reset().
    RecordingSoundPlayer& heard = *secondSounds;
    auto second = std::make_unique<Program>(t.folder(), std::move(secondSounds));
    // Does nothing here, because both copies live in the one test process.
    second->EndProgram = [] {};
    QString title;
    QString text;
    const test::Modals answer({[&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        box->accept();
    }});
    EXPECT_FALSE(Main(*second));
    EXPECT_EQ(title, "Quorvane");
    EXPECT_TRUE(text.contains("already running")) << text.toStdString();
    EXPECT_EQ(second->mainWindowIfCreated(), nullptr);
    EXPECT_TRUE(heard.summary().empty());
    // The second copy is destroyed before the files are compared, so that its end is covered as
    // well as its refused start.
    second.reset();
    EXPECT_EQ(t.readFile("qv.ini"), ini);
    EXPECT_EQ(QDir(t.folder()).entryList(QDir::AllEntries | QDir::Hidden, QDir::Name), files);
    EXPECT_EQ(t.program().CallCount, 1);
    EXPECT_EQ(t.program().GameNumber, 3);
}

using Contents = std::vector<std::pair<QString, QByteArray>>;

// Every file and folder of the program folder but the data the test program puts there, with the
// bytes of each file ("/" for a folder, "-> target" for a link).
Contents FolderContents(const TestProgram& t)
{
    Contents contents;
    const QDir dir(t.folder());
    // QDir::System is needed for links whose target doesn't exist, which Qt otherwise leaves out.
    for (const QFileInfo& entry : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                        QDir::NoDotAndDotDot, QDir::Name)) {
        const QString name = entry.fileName();
        if (name == "Sounds" || name == "caller" || name == "qv.lock")
            continue;
        // Links are tested first because isDir() follows them: a link to a folder would otherwise
        // be listed as a folder.
        if (entry.isSymLink())
            contents.emplace_back(name, "-> " + QFile::encodeName(entry.symLinkTarget()));
        else if (entry.isDir())
            contents.emplace_back(name, "/");
        else
            contents.emplace_back(name, t.readFile(name));
    }
    return contents;
}

// "name: bytes" lines, readable in a failure.
std::vector<std::string> Lines(const Contents& contents)
{
    std::vector<std::string> lines;
    for (const auto& [name, bytes] : contents)
        lines.push_back(name.toStdString() + ": " + bytes.toStdString());
    return lines;
}

// A folder as a kill left it, with the counters the next start begins on and what it leaves there.
struct LeftCase {
    const char* name;
    QByteArray settings;
    // Names neither here nor in after include qv.ini, which is written from settings and compared
    // separately.
    Contents before;
    int gameNumber;
    int gameTotal;
    Contents after;
};

TEST(StartUpAfterAKill, AKilledSaveIsFinishedAndWhatAKillLeftIsCleared)
{
    const QByteArray numbersStored = "GameNumber=4\r\nGameTotal=2\r\n";
    const Contents twoGames = {{"Game1.txt", "5\r\n"}, {"Game2.txt", "9\r\n"}};
    // Sorts by name because FolderContents lists in name order and the vectors are compared in
    // order.
    auto with = [](Contents contents, Contents more) {
        contents.insert(contents.end(), more.begin(), more.end());
        std::sort(contents.begin(), contents.end());
        return contents;
    };
    // GameNumber=4 means that game 3 was counted, so its complete hidden file becomes Game3.txt.
    // With GameNumber=3 the same name belongs to a game that never counted, and the file is
    // removed. A stored GameTotal of 2 rises to GameNumber - 1, here 3, even where no Game3.txt
    // exists. Only regular files with six letters or digits at the end are cleared: "Qk7yZab" has
    // seven, "Qk7yZ-" has a hyphen, and "Folder" and "LinkAb" fit but are a folder and a link.
    const std::vector<LeftCase> cases = {
        {"a kill between storing GameNumber and the rename", numbersStored,
         with(twoGames, {{".Game3.txt.Qk7yZa", "8\r\n61\r\n"}}), 4, 3,
         with(twoGames, {{"Game3.txt", "8\r\n61\r\n"}})},
        {"a kill before GameNumber was stored: the save never counted", "GameNumber=3\r\nGameTotal=2\r\n",
         with(twoGames, {{".Game3.txt.Qk7yZa", "8\r\n6"}}), 3, 2, twoGames},
        {"a hidden file of a game that has its file", numbersStored,
         with(twoGames, {{"game3.TXT", "1\r\n"}, {".Game3.txt.Qk7yZa", "8\r\n61\r\n"}}), 4, 3,
         with(twoGames, {{"game3.TXT", "1\r\n"}})},
        {"a kill during a settings write", numbersStored,
         with(twoGames, {{"Game3.txt", "7\r\n"}, {".qv.ini.xQkiRZ", "[Controls]\r\n"}}), 4, 3,
         with(twoGames, {{"Game3.txt", "7\r\n"}})},
        {"a kill between the two counter writes", numbersStored, with(twoGames, {{"Game3.txt", "7\r\n"}}), 4, 3,
         with(twoGames, {{"Game3.txt", "7\r\n"}})},
        {"files and folders of other names or kinds stay", numbersStored,
         with(twoGames, {{".Game3.txt.bak", "1\r\n"}, {".Game3.txt.Qk7yZab", "2\r\n"}, {".Game03.txt.Qk7yZa", "3\r\n"},
                         {"qv.ini.backup", "4"}, {".qv.ini.Qk7yZ-", "5"}, {".Game3.txt.Folder", "/"},
                         {".qv.ini.LinkAb", "-> Game1.txt"}, {"qv.ini.xQkiRZ", "6"}}),
         4, 3,
         with(twoGames, {{".Game3.txt.bak", "1\r\n"}, {".Game3.txt.Qk7yZab", "2\r\n"}, {".Game03.txt.Qk7yZa", "3\r\n"},
                         {"qv.ini.backup", "4"}, {".qv.ini.Qk7yZ-", "5"}, {".Game3.txt.Folder", "/"},
                         {".qv.ini.LinkAb", "-> Game1.txt"}, {"qv.ini.xQkiRZ", "6"}})},
    };
    for (const LeftCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        t.writeSettings(c.settings);
        for (const auto& [name, bytes] : c.before) {
            // Names with a leading dot sort first, so the link is made before its target
            // Game1.txt, which a symbolic link allows.
            if (bytes == "/")
                ASSERT_TRUE(QDir(t.folder()).mkdir(name));
            else if (bytes.startsWith("-> "))
                ASSERT_TRUE(QFile::link(t.path(QString::fromUtf8(bytes.sliced(3))), t.path(name)));
            else
                t.writeFile(name, bytes);
        }
        const QByteArray ini = t.readFile("qv.ini");
        ASSERT_TRUE(t.start());
        Program& p = t.program();
        EXPECT_EQ(p.GameNumber, c.gameNumber);
        EXPECT_EQ(p.GameTotal, c.gameTotal);
        EXPECT_EQ(p.MainWindow().lblGameNumber->text(), QString::number(c.gameNumber));
        Contents after = FolderContents(t);
        std::erase_if(after, [](const auto& entry) { return entry.first == "qv.ini"; });
        // symLinkTarget() gives an absolute path, so it is cut back to the file name used in the
        // cases.
        for (auto& [name, bytes] : after)
            if (bytes.startsWith("-> "))
                bytes = "-> " + QFile::encodeName(QFileInfo(QString::fromUtf8(bytes.sliced(3))).fileName());
        EXPECT_EQ(Lines(after), Lines(c.after));
        EXPECT_EQ(t.readFile("qv.ini"), ini) << "start-up stores nothing";
    }
}

// The operator deleted qv.ini, or its game number cannot be used: numbering goes on after the
// saved games, so that no Reset replaces one. A usable game number is kept, whatever lies in the
// folder.
TEST(StartUpWithoutAGameNumber, NumberingGoesOnAfterTheSavedGames)
{
    struct Case {
        const char* name;
        // No value means that qv.ini is not written at all, which is a different case from a file
        // without a usable GameNumber.
        std::optional<QByteArray> settings;
        Contents files;
        int gameNumber;
        int gameTotal;
    };
    // The gap between 2 and 7 matters: numbering follows the highest game, giving 8 with a total
    // of 7, and not the count of three files.
    const Contents three = {{"Game1.txt", "7\r\n21\r\n64\r\n"}, {"Game2.txt", "3\r\n"}, {"Game7.txt", "9\r\n"}};
    // A saved game's number runs from 1 to 32767 without leading zeros, so Game07, Game0 and
    // Game40000 are passed over, as is a folder called Game9.txt. After Game32767.txt the number
    // stays at 32767, because one more would not fit in 16 bits. A stored GameTotal is raised when
    // it is too low but never lowered: 30 stays 30.
    const std::vector<Case> cases = {
        {"no settings file", std::nullopt, three, 8, 7},
        {"no GameNumber", "Speed=1000\r\nGameTotal=2\r\n", three, 8, 7},
        {"GameNumber empty", "GameNumber=\r\n", three, 8, 7},
        {"GameNumber not a number", "GameNumber=abc\r\nGameTotal=7\r\n", three, 8, 7},
        {"GameNumber 0", "GameNumber=0\r\n", three, 8, 7},
        {"GameNumber beyond 16 bits", "GameNumber=40000\r\n", three, 8, 7},
        {"a count above the highest game stays", "GameTotal=30\r\n", three, 8, 30},
        {"a saved game in other letter case", std::nullopt, {{"Game1.txt", "7\r\n"}, {"GAME12.TXT", "4\r\n"}}, 13, 12},
        {"names and kinds that are not saved games", std::nullopt,
         {{"Game1.txt", "7\r\n"}, {"Game07.txt", "1\r\n"}, {"Game0.txt", "1\r\n"}, {"Game40000.txt", "1\r\n"},
          {"Game9.txt.bak", "1\r\n"}, {".Game8.txt", "1\r\n"}, {"Game9.txt", "/"}},
         2, 1},
        {"the last game number saved", std::nullopt, {{"Game32767.txt", "7\r\n"}}, 32767, 32767},
        {"no saved games", std::nullopt, {}, 1, 0},
        {"a usable GameNumber is kept", "GameNumber=2\r\nGameTotal=1\r\n", three, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        if (c.settings)
            t.writeSettings(*c.settings);
        for (const auto& [name, bytes] : c.files) {
            if (bytes == "/")
                ASSERT_TRUE(QDir(t.folder()).mkdir(name));
            else
                t.writeFile(name, bytes);
        }
        ASSERT_TRUE(t.start());
        Program& p = t.program();
        EXPECT_EQ(p.GameNumber, c.gameNumber);
        EXPECT_EQ(p.GameTotal, c.gameTotal);
        EXPECT_EQ(p.MainWindow().lblGameNumber->text(), QString::number(c.gameNumber));
    }
}

TEST(StartUpWithoutAGameNumber, TheFirstResetBesideSavedGamesKeepsThemAll)
{
    TestProgram t;
    t.writeFile("Game1.txt", "7\r\n21\r\n64\r\n");
    t.writeFile("Game2.txt", "3\r\n");
    ASSERT_TRUE(t.start());
    Program& p = t.program();
    // One called number is enough for ResetGame to have a game to save. Start-up chose number 3
    // after the two files, so the game goes to Game3.txt, and the counters stored afterwards are 4
    // and 3.
    p.Called[44] = 1;
    p.CallCount = 1;
    ASSERT_TRUE(ResetGame(p));
    EXPECT_EQ(t.readFile("Game1.txt"), "7\r\n21\r\n64\r\n");
    EXPECT_EQ(t.readFile("Game2.txt"), "3\r\n");
    EXPECT_EQ(t.readFile("Game3.txt"), "44\r\n");
    EXPECT_EQ(ReadProfileString(t.path("qv.ini"), "Controls", "GameNumber"), "4");
    EXPECT_EQ(ReadProfileString(t.path("qv.ini"), "Controls", "GameTotal"), "3");
}

TEST(MainWindowLabels, APatternNameShowsAsTypedNeverAsMarkup)
{
    TestProgram t;
    ASSERT_TRUE(t.start());
    frmMain& m = t.program().MainWindow();
    m.lblPattern->setText("<b>x</b>");
    // Read as markup, the label would show just "x" and ask for far less width than the eight
    // typed characters need. The hint may be wider than the text, so the check is for at least
    // that width.
    const int typed = m.lblPattern->fontMetrics().horizontalAdvance("<b>x</b>");
    EXPECT_GE(m.lblPattern->sizeHint().width(), typed) << "the tags are shown, not read";
}

}  // namespace
}  // namespace qv
