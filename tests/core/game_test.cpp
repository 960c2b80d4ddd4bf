/*
 * Checks how a game is saved and numbered by setting the program's state, calling SaveGame or
 * ResetGame and reading the files back from the test folder. A successful reset writes the called
 * numbers under the current GameNumber, raises GameNumber and GameTotal, stores both in qv.ini and
 * clears the marks. When saving fails or the last number is used up, the reset returns false and
 * the game stays as it was. The tests mark numbers directly through Call, so no draw takes part.
 */
#include "core/frm_main.h"
#include "core/game.h"
#include "core/program.h"
#include "core/widgets.h"
#include "platform/profile.h"
#include "support/modals.h"
#include "support/test_program.h"

#include <QDir>
#include <QLabel>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::TestProgram;

// Keeps Called and CallCount in step, as the reset expects. Repeats are not filtered: the same
// number twice would raise the count by two for one mark.
void Call(Program& p, std::initializer_list<int> numbers)
{
    for (int n : numbers) {
        p.Called[static_cast<size_t>(n)] = 1;
        ++p.CallCount;
    }
}

QString Setting(const TestProgram& t, const char* key)
{
    // Reads the file and not the program's fields, so a check proves that the value was written
    // out.
    return ReadProfileString(t.path("qv.ini"), "Controls", key);
}

class Game : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(t.start()); }
    Program& p() { return t.program(); }
    TestProgram t;
};

TEST_F(Game, SavedFileHoldsTheCalledNumbersAscendingWithCrLf)
{
    Call(p(), {42, 5, 17});
    EXPECT_EQ(SaveGame(p()), SaveResult::Saved);
    // Each number ends with CR LF, the last one too: 5 takes 3 bytes, 17 and 42 take 4 each, 11 in
    // all.
    EXPECT_EQ(t.readFile("Game1.txt"), QByteArray("\x35\x0D\x0A\x31\x37\x0D\x0A\x34\x32\x0D\x0A", 11));
}

TEST_F(Game, ResetSavesUnderTheGameNumberAndRaisesBothCounters)
{
    p().GameNumber = 4;
    p().GameTotal = 3;
    Call(p(), {3, 41, 7});
    ASSERT_TRUE(ResetGame(p()));
    EXPECT_EQ(t.readFile("Game4.txt"), QByteArray("3\r\n7\r\n41\r\n"));
    EXPECT_EQ(p().GameNumber, 5);
    EXPECT_EQ(p().GameTotal, 4);
    EXPECT_EQ(Setting(t, "GameNumber"), "5");
    EXPECT_EQ(Setting(t, "GameTotal"), "4");
    EXPECT_EQ(p().CallCount, 0);
    for (int n = 0; n <= 75; ++n)
        EXPECT_EQ(p().Called[static_cast<size_t>(n)], 0);
    // GameNumber is written before GameTotal.
    const QByteArray ini = t.readFile("qv.ini");
    // A missing key would give -1 and could pass here, but the checks of both settings above have
    // already shown that the keys exist.
    EXPECT_LT(ini.indexOf("GameNumber"), ini.indexOf("GameTotal"));
}

TEST_F(Game, ResetWithNothingCalledWritesNothing)
{
    // With nothing called the reset still reports success, but uses up no game number.
    ASSERT_TRUE(ResetGame(p()));
    EXPECT_FALSE(t.exists("Game1.txt"));
    EXPECT_EQ(p().GameNumber, 1);
    EXPECT_EQ(p().GameTotal, 0);
    EXPECT_EQ(Setting(t, "GameNumber"), "");
}

TEST_F(Game, AllSeventyFiveGiveSeventyFiveLines)
{
    QByteArray expected;
    for (int n = 1; n <= 75; ++n) {
        p().Called[static_cast<size_t>(n)] = 1;
        expected += QByteArray::number(n) + "\r\n";
    }
    p().CallCount = 75;
    ASSERT_TRUE(ResetGame(p()));
    EXPECT_EQ(t.readFile("Game1.txt"), expected);
}

TEST_F(Game, AFileLeftUnderTheNumberIsReplaced)
{
    // The old text is longer than the new, so writing over it without cutting the file would leave
    // a tail behind.
    t.writeFile("Game1.txt", "old content that is much longer than the new one\r\n");
    Call(p(), {9});
    ASSERT_TRUE(ResetGame(p()));
    EXPECT_EQ(t.readFile("Game1.txt"), QByteArray("9\r\n"));
}

TEST_F(Game, AFileThatCannotBeWrittenIsReportedAndNothingMoves)
{
    // A folder in the way of the file: the write cannot succeed, whoever runs the test.
    ASSERT_TRUE(QDir(t.folder()).mkdir("Game2.txt"));
    p().GameNumber = 2;
    p().GameTotal = 1;
    Call(p(), {11, 60});
    QString shown;
    // The answer must be in place before the reset, because a modal box holds up the call until it
    // is closed.
    const test::Modals answer({[&shown](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "Quorvane");
        shown = box->text();
        box->accept();
    }});
    EXPECT_FALSE(ResetGame(p()));
    EXPECT_TRUE(shown.contains("Game2.txt")) << shown.toStdString();
    EXPECT_EQ(p().GameNumber, 2);
    EXPECT_EQ(p().GameTotal, 1);
    EXPECT_EQ(Setting(t, "GameNumber"), "");
    EXPECT_EQ(p().CallCount, 2) << "the game stays on the board";
    EXPECT_EQ(p().Called[11], 1);
    // The second pattern with the Hidden flag also finds dot files, and the Files filter leaves
    // out the folder Game2.txt that the test made itself.
    const QStringList left = QDir(t.folder()).entryList({"Game2.txt*", ".Game2*"}, QDir::Files | QDir::Hidden);
    EXPECT_TRUE(left.isEmpty()) << "no temporary file is left behind: " << left.join(' ').toStdString();
}

// A settings file saved by an editor that writes a byte-order mark keeps its numbering: the
// game saved under game 1 is not replaced, and the file keeps its mark and one section.
TEST(GameNumbering, ASettingsFileWithAByteOrderMarkKeepsItsNumbering)
{
    TestProgram t;
    // The settings must exist before start, which reads them. If the mark hid the section header,
    // numbering would begin at 1 and the reset would replace Game1.txt.
    t.writeFile("qv.ini", "\xef\xbb\xbf[Controls]\r\nGameNumber=2\r\nGameTotal=1\r\n");
    t.writeFile("Game1.txt", "1\r\n2\r\n3\r\n");
    ASSERT_TRUE(t.start());
    EXPECT_EQ(t.program().GameNumber, 2);
    Call(t.program(), {29});
    ASSERT_TRUE(ResetGame(t.program()));
    EXPECT_EQ(t.readFile("Game1.txt"), "1\r\n2\r\n3\r\n");
    EXPECT_EQ(t.readFile("Game2.txt"), "29\r\n");
    EXPECT_EQ(t.readFile("qv.ini"), "\xef\xbb\xbf[Controls]\r\nGameNumber=3\r\nGameTotal=2\r\n");
}

TEST(GameLimit, TheLastGameNumberNeitherWrapsNorStopsNorOverwrites)
{
    // Whatever the count of saved games says, game 32767 is saved once and never overwritten.
    for (qint16 total : {qint16(32766), qint16(5), qint16(0)}) {
        SCOPED_TRACE(total);
        TestProgram t;
        ASSERT_TRUE(t.start());
        Program& p = t.program();
        // 32767 is the largest qint16, so one more would wrap to a negative number.
        p.GameNumber = 32767;
        p.GameTotal = total;
        Call(p, {1});
        ASSERT_TRUE(ResetGame(p));
        EXPECT_EQ(t.readFile("Game32767.txt"), QByteArray("1\r\n"));
        EXPECT_EQ(p.GameNumber, 32767);
        // The total goes straight to 32767 even from 5 or 0. As GameNumber cannot rise, the total
        // is the counter that changes with this save.
        EXPECT_EQ(p.GameTotal, 32767);
        EXPECT_EQ(Setting(t, "GameNumber"), "32767");

        // The last number is now taken, so this second game has nowhere to go and must be refused
        // with a message.
        Call(p, {2});
        QString shown;
        const test::Modals answer({[&shown](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            ASSERT_NE(box, nullptr);
            shown = box->text();
            box->accept();
        }});
        EXPECT_FALSE(ResetGame(p));
        EXPECT_TRUE(shown.contains("Clear Saved Games")) << shown.toStdString();
        EXPECT_EQ(t.readFile("Game32767.txt"), QByteArray("1\r\n")) << "the saved game is not overwritten";
        EXPECT_EQ(p.GameNumber, 32767);
        EXPECT_EQ(p.Called[2], 1) << "the game stays on the board";
    }
}

TEST(GameAcrossRuns, TwoRunsWithoutAResetPlayUnderTheSameNumber)
{
    TestProgram t;
    t.writeSettings("GameNumber=3\r\nGameTotal=2\r\n");
    ASSERT_TRUE(t.start());
    Call(t.program(), {5});
    EXPECT_EQ(t.program().GameNumber, 3);
    EXPECT_EQ(t.program().MainWindow().lblGameNumber->text(), "3");
    // Calling numbers writes no game file; a number is used up only by a reset that saves.
    EXPECT_FALSE(t.exists("Game3.txt"));
}

}  // namespace
}  // namespace qv
