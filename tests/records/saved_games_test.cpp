/*
 * Drives the saved-games viewer through the main window and checks its scroll bar, list and sound
 * cues, then checks the parsing of saved text on its own. The fixture tests start a program with
 * chosen counters, write game files into its folder, and open the viewer through one helper that
 * runs their checks before pressing Cancel. The bar ranges from 1 to the current GameNumber: that
 * last position lists the numbers called on the board, lower ones list what the matching game file
 * holds. Cues are read from the program's recorded sounds, so when these are cleared decides which
 * cues a check sees.
 */
#include "records/frm_saved_games.h"

#include "core/frm_main.h"
#include "core/program.h"
#include "records/records_support.h"
#include "support/test_program.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace qv {
namespace {

using test::Call;
using test::Dialogs;
using test::TestProgram;

// The texts in list order. An empty item keeps its row as "", so a blank line in a file can be
// told from no items at all.
QStringList Rows(const frmSavedGames& viewer)
{
    QStringList rows;
    for (int i = 0; i < viewer.List1->count(); ++i)
        rows << viewer.List1->item(i)->text();
    return rows;
}

// Returns null, after recording a failure, when the dialog is of another type; callers must test
// the result before using it.
frmSavedGames* Viewer(QWidget* dialog)
{
    auto* viewer = qobject_cast<frmSavedGames*>(dialog);
    EXPECT_NE(viewer, nullptr) << "expected the viewer, got " << dialog->objectName().toStdString();
    return viewer;
}

class SavedGames : public test::StartedProgramTest {
protected:
    // Opens the viewer from `launcher`, runs `inside` on it, then presses Cancel.
    void openAndLook(const std::function<void()>& launcher, const std::function<void(frmSavedGames&)>& inside)
    {
        // The handler has to be in place before the launcher runs, because the count of handled
        // dialogs is checked as soon as the launcher returns.
        Dialogs dialogs({[&](QWidget* dialog) {
            frmSavedGames* viewer = Viewer(dialog);
            if (!viewer)
                return;
            // Runs before Cancel, so sounds read in `inside` lack the closing cue, while sounds
            // read after this helper returns include it.
            inside(*viewer);
            QTest::mouseClick(viewer->cmdCancel, Qt::LeftButton);
        }});
        launcher();
        EXPECT_EQ(dialogs.handled(), 1) << "the viewer opened";
        EXPECT_EQ(dialogs.unexpected(), 0);
    }
};

TEST_F(SavedGames, GameOneRangesOverTheCurrentGameAloneAndOpensSilently)
{
    start("GameNumber=1\r\nGameTotal=0\r\n");
    Call(p(), {70, 3, 12});
    openAndLook([this] { m().mnuSavedGames->trigger(); }, [this](frmSavedGames& v) {
        EXPECT_TRUE(v.isVisible());
        EXPECT_EQ(v.size(), QSize(170, 463));
        EXPECT_EQ(v.HScroll1->minimum(), 1);
        EXPECT_EQ(v.HScroll1->maximum(), 1);
        EXPECT_EQ(v.HScroll1->value(), 1);
        EXPECT_EQ(v.lblGameNumber->text(), "1");
        // The order is numeric: sorted as text, "12" would come before "3".
        EXPECT_EQ(Rows(v), QStringList({"3", "12", "70"})) << "ascending, not in the order drawn";
        EXPECT_EQ(v.focusWidget(), v.cmdCancel);
        EXPECT_TRUE(t.sounds().summary().empty()) << "the opening plays no cue";
        // A QDialog closes on Esc by default, so the key is sent while the viewer is open and its
        // visibility checked straight after.
        QTest::keyClick(&v, Qt::Key_Escape);
        EXPECT_TRUE(v.isVisible()) << "Esc does not close the viewer";
    });
    // No cue had sounded while the viewer was open, so this one belongs to the closing.
    EXPECT_EQ(t.sounds().summary(), std::vector<QString>({"tictictic.wav/A"}));
}

TEST_F(SavedGames, GameFiveWalksSavedGamesAndBack)
{
    start("GameNumber=5\r\nGameTotal=4\r\n");
    // Game 2 gets no file, and game 4 is written in another letter case, which the viewer must
    // still find.
    t.writeFile("Game1.txt", "2\r\n");
    t.writeFile("Game3.txt", test::Fixture("commas-quotes.txt"));
    t.writeFile("game4.TXT", "8\r\n19\r\n33\r\n");
    Call(p(), {40, 6});

    struct Step {
        int value;
        QStringList rows;
        std::vector<QString> sounds;
    };
    // Neighbouring values must differ, and the first must not be 5, where the bar opens: setValue
    // signals nothing when the value stays the same, so such a step would reload no rows and play
    // no cue. Going 5, 4, 5 also shows the current game being listed again after a saved one.
    const std::vector<Step> steps = {
        {4, {"8", "19", "33"}, {"ribbit.wav/A"}},
        {5, {"6", "40"}, {"ribbit.wav/A"}},
        {2, {}, {}},  // its file was deleted outside the program
        {3, {"5", "12", "33", "4,7", "60", "", "9"}, {"ribbit.wav/A"}},
        {1, {"2"}, {"ribbit.wav/A"}},
    };
    openAndLook([this] { m().lblGameNumber_Click(); }, [&](frmSavedGames& v) {
        EXPECT_EQ(v.HScroll1->maximum(), 5);
        EXPECT_EQ(v.HScroll1->value(), 5);
        EXPECT_EQ(Rows(v), QStringList({"6", "40"}));
        for (const Step& step : steps) {
            SCOPED_TRACE(step.value);
            t.sounds().clear();
            v.HScroll1->setValue(step.value);
            EXPECT_EQ(v.lblGameNumber->text(), QString::number(step.value));
            EXPECT_EQ(Rows(v), step.rows);
            EXPECT_EQ(t.sounds().summary(), step.sounds);
        }
        // Drops the cue of the last step, leaving just the closing one for the check after the
        // helper.
        t.sounds().clear();
    });
    EXPECT_EQ(t.sounds().summary(), std::vector<QString>({"tictictic.wav/A"}));
}

TEST_F(SavedGames, TheArrowsMoveOneGameAtATime)
{
    start("GameNumber=5\r\nGameTotal=4\r\n");
    openAndLook([this] { m().mnuSavedGames_Click(); }, [](frmSavedGames& v) {
        v.HScroll1->triggerAction(QAbstractSlider::SliderSingleStepSub);
        EXPECT_EQ(v.lblGameNumber->text(), "4");
        // A page step must also move by one, from 4 to 3. Qt's default page step of 10 would run
        // into the minimum instead.
        v.HScroll1->triggerAction(QAbstractSlider::SliderPageStepSub);
        EXPECT_EQ(v.lblGameNumber->text(), "3");
    });
}

TEST_F(SavedGames, SoundEffectsOffSilenceTheBarAndTheClose)
{
    start("GameNumber=2\r\nGameTotal=1\r\nBeepSwitch=False\r\n");
    t.writeFile("Game1.txt", "2\r\n");
    openAndLook([this] { m().mnuSavedGames_Click(); }, [](frmSavedGames& v) {
        v.HScroll1->setValue(1);
        EXPECT_EQ(Rows(v), QStringList({"2"}));
    });
    // The sounds are not cleared anywhere in this test, so this covers the opening, the move of
    // the bar and the closing together.
    EXPECT_TRUE(t.sounds().summary().empty());
}

TEST_F(SavedGames, ListShowsACopyWhileAutoPlayDrawsBehindIt)
{
    start("GameNumber=2\r\nGameTotal=1\r\n");
    m().mnuAutoPlayOn->setChecked(true);
    m().mnuAutoPlayOff->setChecked(false);
    m().cmdStart_Click();
    ASSERT_TRUE(m().Timer1->isActive());
    // Makes the draw predictable: the next number picked is 50, which the rows can then be
    // compared with.
    m().pickNumber = [](Program&) { return 50; };
    openAndLook([this] { QTest::mouseClick(m().lblGameNumberInfo, Qt::LeftButton); }, [this](frmSavedGames& v) {
        EXPECT_TRUE(m().Timer1->isActive()) << "the run goes on behind the viewer";
        EXPECT_EQ(Rows(v), QStringList());
        // Calls the tick directly, so the test need not wait for the timer to fire.
        m().Timer1_Timer();
        EXPECT_EQ(Rows(v), QStringList()) << "the list does not follow the draw";
        // The bar already stands at 2, and setting it to 2 again would do nothing. Going to 1 and
        // back makes the viewer read the board anew, now with the 50.
        v.HScroll1->setValue(1);
        v.HScroll1->setValue(2);
        EXPECT_EQ(Rows(v), QStringList({"50"}));
    });
    EXPECT_TRUE(m().Timer1->isActive());
    m().cmdStop_Click();
}

// A saved game holds at most 75 numbers: of a larger file the viewer lists what that much of it
// holds, however large the file is.
TEST_F(SavedGames, AnyFileListsNoMoreThanAGameHolds)
{
    // One game takes 291 bytes: 9 lines of 3 and 66 lines of 4. The first 4096 bytes would hold 14
    // whole games, so in the case of repeated games it is the limit of 75 items that cuts the
    // list, not the limit on bytes.
    QByteArray game;
    QStringList seventyFive;
    for (int n = 1; n <= 75; ++n) {
        game += QByteArray::number(n) + "\r\n";
        seventyFive << QString::number(n);
    }
    struct Case {
        const char* name;
        QByteArray start;
        // The length the file is stretched to after `start` is written; 0 leaves it as written.
        qint64 size;
        std::function<void(const QStringList&)> check;
    };
    const std::vector<Case> cases = {
        {"games without end, line after line", game.repeated(2000), 0,
         [&](const QStringList& rows) { EXPECT_EQ(rows, seventyFive); }},
        {"one line of 2 MB", QByteArray(2 << 20, '7'), 0,
         [](const QStringList& rows) {
             // Stops here on an empty list, since the next lines index the first row.
             ASSERT_EQ(rows.size(), 1);
             EXPECT_EQ(rows[0].size(), 4096);
             EXPECT_EQ(rows[0].count('7'), 4096);
         }},
        {"64 GiB, two numbers and then nothing written", "5\r\n9\r\n", qint64(64) << 30,
         [](const QStringList& rows) {
             ASSERT_EQ(rows.size(), 3);
             EXPECT_EQ(rows.first(2), QStringList({"5", "9"}));
             // Of the 4096 bytes listed, the two numbers with their line ends take 6. The other
             // 4090 are zero bytes without a separator, so they form a single third item.
             EXPECT_EQ(rows[2].size(), 4096 - 6);
             EXPECT_EQ(rows[2].count(QChar(0)), 4096 - 6);
         }},
    };
    start("GameNumber=2\r\nGameTotal=1\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.writeFile("Game1.txt", c.start);
        if (c.size > 0) {
            // Growing the file by resize fills it with zeros without writing them, so 64 GiB need
            // almost no disk space where the file system supports sparse files.
            QFile file(t.path("Game1.txt"));
            ASSERT_TRUE(file.resize(c.size)) << "a sparse file";
        }
        t.sounds().clear();
        openAndLook([this] { m().mnuSavedGames_Click(); }, [&](frmSavedGames& v) {
            // Each case opens a new viewer at game 2, so this is a real change of value and loads
            // the file just written.
            v.HScroll1->setValue(1);
            c.check(Rows(v));
            EXPECT_EQ(t.sounds().summary(), std::vector<QString>({"ribbit.wav/A"}));
        });
    }
}

// Which launcher opens the viewer, idle and during an auto-play run.
TEST(SavedGamesLaunchers, EachLauncherMakesItsOwnTest)
{
    struct Case {
        const char* name;
        bool running;
        std::function<void(frmMain&)> click;
        bool opens;
    };
    // During auto-play the two labels differ: a click on the game number is ignored, while one on
    // the caption still opens the viewer.
    const std::vector<Case> cases = {
        {"menu, idle", false, [](frmMain& m) { m.mnuSavedGames->trigger(); }, true},
        {"game number, idle", false, [](frmMain& m) { QTest::mouseClick(m.lblGameNumber, Qt::LeftButton); }, true},
        {"game number during auto-play", true,
         [](frmMain& m) { QTest::mouseClick(m.lblGameNumber, Qt::LeftButton); }, false},
        {"caption, idle", false, [](frmMain& m) { QTest::mouseClick(m.lblGameNumberInfo, Qt::LeftButton); }, true},
        {"caption during auto-play", true,
         [](frmMain& m) { QTest::mouseClick(m.lblGameNumberInfo, Qt::LeftButton); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A program of its own for each case, so that a run started in one does not carry over
        // into the next.
        TestProgram t;
        t.writeSettings("GameNumber=3\r\nGameTotal=2\r\n");
        ASSERT_TRUE(t.start());
        frmMain& m = t.program().MainWindow();
        if (c.running) {
            m.mnuAutoPlayOn->setChecked(true);
            m.mnuAutoPlayOff->setChecked(false);
            m.cmdStart_Click();
        }
        t.sounds().clear();
        // Counted here because openAndLook demands exactly one dialog, and one of these cases must
        // open none.
        int opened = 0;
        {
            Dialogs dialogs({[&opened](QWidget* dialog) {
                if (frmSavedGames* viewer = Viewer(dialog)) {
                    ++opened;
                    EXPECT_EQ(viewer->HScroll1->maximum(), 3);
                    viewer->cmdCancel->click();
                }
            }});
            c.click(m);
        }
        EXPECT_EQ(opened, c.opens ? 1 : 0);
        EXPECT_EQ(t.sounds().summary(), c.opens ? std::vector<QString>({"tictictic.wav/A"}) : std::vector<QString>());
        m.Timer1->stop();
    }
}

TEST(SavedGameItems, ItemRules)
{
    struct Case {
        QByteArray text;
        QStringList items;
    };
    // Commas and line ends (CR LF, LF or CR alone) separate items, and a final line end adds no
    // empty one. Blanks before an item are dropped. Quotes protect a comma; text between a closing
    // quote and the next comma is lost, so "a"b,c gives a and c; an unclosed quote ends with its
    // line. Bytes that are not valid UTF-8 are read as Latin-1, and a leading byte order mark is
    // skipped. That last literal is split in two because the 5 would otherwise be taken as part of
    // the hex escape.
    const std::vector<Case> cases = {
        {"", {}},
        {"1\r\n17\r\n42\r\n", {"1", "17", "42"}},
        {"1\n2", {"1", "2"}},
        {"1\r2\r", {"1", "2"}},
        {"4,5\r\n", {"4", "5"}},
        {"   7\r\n\t8", {"7", "8"}},
        {"\"1,2\",3", {"1,2", "3"}},
        {"\"a\"b,c", {"a", "c"}},
        {"1\r\n\r\n2\r\n", {"1", "", "2"}},
        {"\"open\r\n5", {"open", "5"}},
        {"caf\xe9", {QString::fromLatin1("caf\xe9")}},
        {"caf\xc3\xa9", {QString::fromUtf8("caf\xc3\xa9")}},
        {"\xef\xbb\xbf" "5\r\n9\r\n", {"5", "9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(SavedGameItems(c.text), c.items);
    }
}

}  // namespace
}  // namespace qv
