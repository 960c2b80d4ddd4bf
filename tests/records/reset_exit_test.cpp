/*
 * Drives the roads that save or end a game: Reset Game, Exit, the close box, Esc and a termination
 * signal. The table tests start a fresh program per case, set its state, script the answers to the
 * boxes, take the road and compare files, settings, numbers and cues. EndProgram is replaced by a
 * counter where a test expects the end, so that it can check that the end runs exactly once. The
 * last test brings the end in the middle of a wait and checks that the interrupted road does
 * nothing more when it resumes.
 */
#include "core/frm_main.h"
#include "core/frm_message.h"
#include "core/look.h"
#include "core/program.h"
#include "core/system_signals.h"
#include "records/records_support.h"
#include "support/test_program.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <vector>

namespace qv {
namespace {

using test::BoxSeen;
using test::Call;
using test::Dialogs;
using test::Setting;
using test::TestProgram;

// Game 4 is current and three games count as saved, though no game files are written. The first
// save therefore makes Game4.txt and moves the numbers to 5 and 4.
const QByteArray Settings = "GameNumber=4\r\nGameTotal=3\r\n";

// A started program with the settings above, its cues from the start dropped and its end counted
// in ends. A fatal failure in SetUp keeps the test body from running.
class Records : public ::testing::Test {
protected:
    void SetUp() override
    {
        t.writeSettings(Settings);
        ASSERT_TRUE(t.start());
        p().EndProgram = [this] { ++ends; };
        t.sounds().clear();
    }
    Program& p() { return t.program(); }
    frmMain& m() { return p().MainWindow(); }

    TestProgram t;
    int ends = 0;
};

// One road through Reset Game: the state before, the answer, and everything that follows.
struct ResetCase {
    const char* name;
    bool effects;
    // The numbers in the order they are called; the saved file lists them in rising order, so 3,
    // 41, 7 is stored as 3, 7, 41.
    std::vector<int> called;
    bool startEnabled;
    std::optional<bool> answer;  // nothing: no box may open
    QByteArray game4;            // the file of game 4 afterwards; empty: none
    int gameNumber, gameTotal;
    bool iniUnchanged;
    std::vector<QString> sounds;
};

TEST(RecordsRoads, ResetGame)
{
    const std::vector<ResetCase> cases = {
        {"yes saves game 4 and begins game 5", true, {3, 41, 7}, true, true, "3\r\n7\r\n41\r\n", 5, 4, false,
         {"autoplay.wav/A", "loadgame.wav/A"}},
        {"yes with nothing called saves nothing", true, {}, true, true, "", 4, 3, true,
         {"autoplay.wav/A", "loadgame.wav/A"}},
        {"no keeps everything", true, {3, 41, 7}, true, false, "", 4, 3, true, {"autoplay.wav/A", "ribbit.wav/A"}},
        {"yes with sound effects off is silent", false, {9}, true, true, "9\r\n", 5, 4, false, {}},
        {"no with sound effects off is silent", false, {9}, true, false, "", 4, 3, true, {}},
        {"refused while Start is disabled", true, {9}, false, std::nullopt, "", 4, 3, true, {}},
    };
    for (const ResetCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        t.writeSettings(Settings);
        ASSERT_TRUE(t.start());
        Program& p = t.program();
        frmMain& m = p.MainWindow();
        const QByteArray ini = t.readFile("qv.ini");
        // Call takes an initializer list, which cannot be made from a vector, so the numbers go in
        // one at a time.
        for (int n : c.called)
            Call(p, {n});
        const qint16 countBefore = p.CallCount;
        p.SoundEffects = c.effects;
        m.cmdStart->setEnabled(c.startEnabled);
        t.sounds().clear();

        BoxSeen seen;
        {
            std::vector<Dialogs::Action> answers;
            if (c.answer)
                answers.push_back(test::Answer(*c.answer, seen, t.sounds()));
            Dialogs dialogs(std::move(answers));
            m.mnuReset->trigger();
            EXPECT_EQ(dialogs.unexpected(), 0);
        }

        EXPECT_EQ(seen.opened, c.answer.has_value());
        if (seen.opened) {
            EXPECT_EQ(seen.text, "RESET / Save Game ?");
            EXPECT_EQ(seen.pixelSize, PointsToPixels(16));
            EXPECT_EQ(seen.tag, "Reset");
            // With sound effects on, only the first expected cue may have played when the box
            // opens; the cue that follows the answer comes later. With them off the range is
            // empty, as is the list.
            EXPECT_EQ(seen.soundsBefore, std::vector<QString>(c.sounds.begin(), c.sounds.begin() + (c.effects ? 1 : 0)))
                << "autoplay.wav plays before the box";
        }
        EXPECT_EQ(Tag(m.mnuReset), "") << "the answer is not left behind";
        EXPECT_EQ(t.readFile("Game4.txt"), c.game4);
        // A yes begins game 5, but its file comes only with the next save.
        EXPECT_FALSE(t.exists("Game5.txt"));
        EXPECT_EQ(p.GameNumber, c.gameNumber);
        EXPECT_EQ(p.GameTotal, c.gameTotal);
        EXPECT_EQ(m.lblGameNumber->text(), QString::number(c.gameNumber));
        if (c.iniUnchanged) {
            EXPECT_EQ(t.readFile("qv.ini"), ini);
        } else {
            EXPECT_EQ(Setting(t, "GameNumber"), QString::number(c.gameNumber));
            EXPECT_EQ(Setting(t, "GameTotal"), QString::number(c.gameTotal));
        }
        // A refused reset has no answer and counts as a no: the called numbers stay.
        const bool cleared = c.answer.value_or(false);
        EXPECT_EQ(p.CallCount, cleared ? 0 : countBefore);
        EXPECT_EQ(t.sounds().summary(), c.sounds);
        EXPECT_FALSE(p.Exiting);
        EXPECT_EQ(t.ends(), 0);
    }
}

// The second file must hold 2 alone, which shows that the first reset cleared the 1 as well as
// saving it. The current game goes from 4 to 5 to 6.
TEST_F(Records, TwoResetsSaveGamesFourAndFive)
{
    Call(p(), {1});
    BoxSeen first, second;
    {
        Dialogs dialogs({test::Answer(true, first, t.sounds())});
        m().mnuReset_Click();
    }
    Call(p(), {2});
    {
        Dialogs dialogs({test::Answer(true, second, t.sounds())});
        m().mnuReset_Click();
    }
    EXPECT_EQ(second.text, "RESET / Save Game ?");
    EXPECT_EQ(t.readFile("Game4.txt"), "1\r\n");
    EXPECT_EQ(t.readFile("Game5.txt"), "2\r\n");
    EXPECT_EQ(m().lblGameNumber->text(), "6");
}

// One road out of the program: Exit or the close box, from a given state.
struct ExitCase {
    const char* name;
    bool useClose;  // the close box instead of Game > Exit
    bool effects, caller, running;
    std::vector<int> called;
    // Nothing here means that no box may open, as when closing or with no number called.
    std::optional<bool> answer;
    QByteArray game4;
    std::vector<QString> sounds;
};

TEST(RecordsRoads, ExitAndClose)
{
    const std::vector<ExitCase> cases = {
        {"exit with nothing called ends at once", false, true, false, false, {}, std::nullopt, "", {}},
        {"exit, yes: saved, then ribbit to its end", false, true, false, false, {5, 60}, true, "5\r\n60\r\n",
         {"autoplay.wav/A", "ribbit.wav/S"}},
        {"exit, no: nothing saved, ribbit as it ends", false, true, false, false, {5, 60}, false, "",
         {"autoplay.wav/A", "ribbit.wav/A"}},
        {"exit during auto-play stops with Stop's sound first", false, true, false, true, {22}, true, "22\r\n",
         {"tictictic.wav/A", "autoplay.wav/A", "ribbit.wav/S"}},
        {"exit during auto-play with the caller on", false, true, true, true, {22}, false, "",
         {"letswait.wav/S", "autoplay.wav/A", "ribbit.wav/A"}},
        {"exit, yes, sound effects off", false, false, false, false, {5}, true, "5\r\n", {}},
        {"close with numbers called: no offer, nothing saved", true, true, false, false, {5, 60}, std::nullopt, "",
         {}},
        {"close during auto-play stops with Stop's sound", true, true, false, true, {5}, std::nullopt, "",
         {"tictictic.wav/A"}},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        t.writeSettings(Settings);
        ASSERT_TRUE(t.start());
        Program& p = t.program();
        frmMain& m = p.MainWindow();
        int ends = 0;
        p.EndProgram = [&ends] { ++ends; };
        const QByteArray ini = t.readFile("qv.ini");
        p.SoundEffects = c.effects;
        // Both items of each pair are set, so that On and Off never agree.
        m.mnuCallerOn->setChecked(c.caller);
        m.mnuCallerOff->setChecked(!c.caller);
        m.mnuAutoPlayOn->setChecked(c.running);
        m.mnuAutoPlayOff->setChecked(!c.running);
        if (c.running) {
            m.cmdStart_Click();
            // Without a running timer the later check that it has stopped would prove nothing.
            ASSERT_TRUE(m.Timer1->isActive());
        }
        for (int n : c.called)
            Call(p, {n});
        t.sounds().clear();

        BoxSeen seen;
        {
            std::vector<Dialogs::Action> answers;
            if (c.answer)
                answers.push_back(test::Answer(*c.answer, seen, t.sounds()));
            Dialogs dialogs(std::move(answers));
            if (c.useClose)
                m.close();
            else
                m.mnuExit->trigger();
            EXPECT_EQ(dialogs.unexpected(), 0);
        }

        EXPECT_EQ(seen.opened, c.answer.has_value());
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(m.isVisible());
        EXPECT_FALSE(m.Timer1->isActive());
        EXPECT_EQ(p.picturesIfCreated(), nullptr) << "the artwork store is closed";
        EXPECT_EQ(t.readFile("Game4.txt"), c.game4);
        // An empty game4 stands for a road that saves nothing: the settings file must then be the
        // same byte for byte and the current game still 4. After a save the numbers move on to 5
        // and 4.
        if (c.game4.isEmpty()) {
            EXPECT_EQ(t.readFile("qv.ini"), ini);
            EXPECT_EQ(p.GameNumber, 4);
        } else {
            EXPECT_EQ(Setting(t, "GameNumber"), "5");
            EXPECT_EQ(Setting(t, "GameTotal"), "4");
            EXPECT_EQ(m.lblGameNumber->text(), "5");
            EXPECT_FALSE(p.Exiting) << "a yes turns Exiting off";
        }
        EXPECT_EQ(t.sounds().summary(), c.sounds);
        EXPECT_EQ(Tag(m.mnuReset), "");
    }
}

TEST_F(Records, EscUnderKeyboardControlIsExit)
{
    Call(p(), {8});
    // Esc is handled as an exit under keyboard control, which key preview stands for here. The
    // called 8 gives the exit something to ask about.
    m().setKeyPreview(true);
    BoxSeen seen;
    {
        Dialogs dialogs({test::Answer(true, seen, t.sounds())});
        EXPECT_TRUE(m().frmMain_KeyDown(Qt::Key_Escape));
    }
    EXPECT_TRUE(seen.opened);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(t.readFile("Game4.txt"), "8\r\n");
}

TEST_F(Records, NothingActsAfterTheEnd)
{
    Call(p(), {8});
    {
        BoxSeen seen;
        Dialogs dialogs({test::Answer(false, seen, t.sounds())});
        m().mnuExit_Click();
    }
    // The calls below mean something only once the program has ended.
    ASSERT_EQ(ends, 1);
    t.sounds().clear();
    {
        // No answers are scripted, so a box opened by one of these handlers counts as unexpected.
        Dialogs dialogs({});
        m().close();
        m().mnuExit_Click();
        m().frmMain_QueryUnload();
        m().mnuReset_Click();
        m().mnuSavedGamesClear_Click();
        m().lblGameNumberInfo_Click();
        EXPECT_EQ(dialogs.unexpected(), 0) << "no box or viewer opens after the end";
    }
    EXPECT_EQ(ends, 1) << "the program ends once";
    EXPECT_TRUE(t.sounds().summary().empty());
    EXPECT_FALSE(t.exists("Game4.txt"));
}

// A road that waits, on a box or on a synchronous sound, when the system ends the program.
struct WaitCase {
    const char* name;
    // Runs once the program has started and before the recorded cues are cleared, so its own
    // sounds do not count.
    std::function<void(TestProgram&)> prepare;
    std::function<void(frmMain&)> road;
    int answeredFirst;     // the boxes before it, each answered with OK
    const char* waitsOn;   // the class of the box, or the file of the sound
};

// What the end must leave as it found it.
struct Snapshot {
    qint16 callCount, gameNumber;
    // The cache key of the pattern's picture, which stands in for comparing its contents: another
    // picture set in its place has another key.
    qint64 pattern;
    bool operator==(const Snapshot&) const = default;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Snapshot; a failed
// comparison then prints the values instead of raw bytes.
void PrintTo(const Snapshot& s, std::ostream* os)
{
    *os << "CallCount " << s.callCount << ", GameNumber " << s.gameNumber << ", pattern " << s.pattern;
}

Snapshot Take(Program& p)
{
    return {p.CallCount, p.GameNumber, p.MainWindow().imgPattern->picture().cacheKey()};
}

// Each road is taken until it waits on the named box or sound. From inside that wait the state is
// noted and the signal raised; the road then gets control back and runs to its return. Any cue,
// box, saved game or changed value after that moment fails the case.
TEST(TheEnd, UnderEveryWaitNothingGoesOnAndTheEndRunsOnce)
{
    const auto called = [](TestProgram& t) { Call(t.program(), {7, 33}); };
    const auto saveFails = [](TestProgram& t) {
        Call(t.program(), {7, 33});
        // A folder takes the name of the file to be saved, so the save of game 4 cannot succeed.
        ASSERT_TRUE(QDir(t.folder()).mkdir("Game4.txt"));
    };
    // Copies autoPlay into the function it returns, which runs after this call is over. With
    // auto-play on, Start waits on getset.wav; with it off, Start makes a draw and waits on
    // hit.wav.
    const auto voice = [](bool autoPlay) {
        return [autoPlay](TestProgram& t) {
            frmMain& m = t.program().MainWindow();
            m.mnuAutoPlayOn->setChecked(autoPlay);
            m.mnuAutoPlayOff->setChecked(!autoPlay);
            m.mnuCallerOn->setChecked(true);
            m.mnuCallerOff->setChecked(false);
        };
    };
    // A failed save brings up three boxes in turn: the Reset question, the report, and the offer
    // of a new game. To stop at the report one box is answered first; to stop at the offer, two.
    const std::vector<WaitCase> cases = {
        {"the Reset question from the menu", called, [](frmMain& m) { m.mnuReset_Click(); }, 0, "qv::frmMessage"},
        {"the Reset question at Exit", called, [](frmMain& m) { m.mnuExit_Click(); }, 0, "qv::frmMessage"},
        {"the offer of a new game without saving", saveFails, [](frmMain& m) { m.mnuReset_Click(); }, 2,
         "qv::frmMessage"},
        {"the report of a failed save", saveFails, [](frmMain& m) { m.mnuReset_Click(); }, 1, "QMessageBox"},
        {"the Clear Saved Games question", called, [](frmMain& m) { m.mnuSavedGamesClear_Click(); }, 0,
         "qv::frmMessage"},
        {"the Exhausted notice", [](TestProgram& t) { t.program().CallCount = 75; },
         [](frmMain& m) { m.cmdStart_Click(); }, 0, "qv::frmOK"},
        {"the pattern designer", called, [](frmMain& m) { m.mnuPatternDesign_Click(); }, 0, "qv::frmDesigner"},
        {"getset.wav as auto-play starts", voice(true), [](frmMain& m) { m.cmdStart_Click(); }, 0, "getset.wav"},
        {"hit.wav of a draw", voice(false), [](frmMain& m) { m.cmdStart_Click(); }, 0, "hit.wav"},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        t.writeSettings(Settings + "BeepSwitch=True\r\n");
        ASSERT_TRUE(t.start());
        Program& p = t.program();
        frmMain& m = p.MainWindow();
        int ends = 0;
        p.EndProgram = [&ends] { ++ends; };
        c.prepare(t);
        t.sounds().clear();
        // Must be in place before the signal is raised, since SIGTERM by default would end the
        // test process itself.
        const SystemSignals watcher(p);

        size_t cuesBeforeEnd = 0;
        std::optional<Snapshot> atEnd;
        const auto endNow = [&] {
            // Count and snapshot are taken before the signal, so that a change made by the end
            // itself also shows.
            cuesBeforeEnd = t.sounds().plays.size();
            atEnd = Take(p);
            std::raise(SIGTERM);
            // Runs the events that the signal leaves pending while the road is still inside its
            // wait.
            QCoreApplication::processEvents();
        };
        // Makes answeredFirst copies of one action. The program's own boxes have a button named
        // cmdOK; the failure report is a QMessageBox without one and is accepted directly.
        std::vector<Dialogs::Action> actions(static_cast<size_t>(c.answeredFirst), [](QWidget* box) {
            if (auto* ok = box->findChild<QPushButton*>("cmdOK"))
                ok->click();
            else
                qobject_cast<QDialog*>(box)->accept();
        });
        actions.push_back([&](QWidget* box) {
            EXPECT_STREQ(box->metaObject()->className(), c.waitsOn);
            endNow();
            // The end leaves the event loops; a window it does not close goes with them.
            if (box->isVisible())
                qobject_cast<QDialog*>(box)->done(QDialog::Rejected);
        });
        // The atEnd check keeps the signal to one per case, even if the same sound plays again. In
        // the box cases waitsOn is a class name and matches no sound file.
        t.sounds().onPlay = [&](const RecordingSoundPlayer::Play& play) {
            if (play.fileName() == QLatin1String(c.waitsOn) && !atEnd)
                endNow();
        };
        {
            // A road that waits on a sound should open no box, so it gets no actions and any box
            // counts as unexpected.
            Dialogs modals(QString(c.waitsOn).endsWith(".wav") ? std::vector<Dialogs::Action>() : actions);
            c.road(m);
            EXPECT_EQ(modals.unexpected(), 0) << "no box opens after the end";
        }
        t.sounds().onPlay = nullptr;

        // Stops here if the wait was never reached, since atEnd is dereferenced below.
        ASSERT_TRUE(atEnd.has_value()) << "the end came under " << c.waitsOn;
        EXPECT_EQ(ends, 1);
        const std::vector<QString> all = t.sounds().summary();
        // Skips the cues counted before the signal. If one had played by then, the comparison
        // starts at the second entry and must find nothing.
        EXPECT_EQ(std::vector<QString>(all.begin() + static_cast<std::ptrdiff_t>(cuesBeforeEnd), all.end()),
                  std::vector<QString>()) << "no cue after the end";
        EXPECT_EQ(Take(p), *atEnd) << "nothing changes after the end";
        EXPECT_FALSE(m.Timer1->isActive());
        // Where the save was made to fail, Game4.txt exists as a folder, so only a regular file
        // counts as a saved game.
        EXPECT_FALSE(t.exists("Game4.txt") && QFileInfo(t.path("Game4.txt")).isFile());
    }
}

}  // namespace
}  // namespace qv
