/*
 * Drives the main window's Start, Stop, timer tick, speed bar and keys, and checks what each
 * leaves behind: the draw count, enabled controls, focus, timer state and recorded sounds. The
 * handlers are mostly called directly, with Timer1_Timer() standing in for a timeout, so no test
 * has to wait out a real interval. Settings and called numbers are put straight into the program
 * before the action under test. The fixture gives each test a started program, while the state
 * table starts a further one for each row.
 */
#include "core/frm_main.h"
#include "core/frm_ok.h"
#include "core/look.h"
#include "core/program.h"
#include "core/widgets.h"
#include "platform/profile.h"
#include "support/modals.h"
#include "support/test_program.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace qv {
namespace {

using test::TestProgram;

class AutoPlay : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so no test runs on a program that
        // did not start.
        ASSERT_TRUE(t.start());
        // Drops the sounds of the start, so that a test's expected list holds just what it caused
        // itself.
        t.sounds().clear();
    }
    frmMain& m() { return t.program().MainWindow(); }
    Program& p() { return t.program(); }
    // Sets both actions of each pair to opposite states. setChecked() emits toggled() but not
    // triggered(), so nothing connected to triggered() runs here.
    void setOptions(bool autoPlay, bool caller, bool effects)
    {
        m().mnuAutoPlayOn->setChecked(autoPlay);
        m().mnuAutoPlayOff->setChecked(!autoPlay);
        m().mnuCallerOn->setChecked(caller);
        m().mnuCallerOff->setChecked(!caller);
        p().SoundEffects = effects;
    }
    // Marks 1 to 75 - left as called, which leaves the highest `left` numbers to draw; with 0 all
    // 75 are gone. Called is indexed by the number itself, and CallCount has to be set to match
    // the marks.
    void callAllBut(int left)
    {
        for (int n = 1; n <= 75 - left; ++n)
            p().Called[static_cast<size_t>(n)] = 1;
        p().CallCount = static_cast<qint16>(75 - left);
    }
    bool menusEnabled()
    {
        return m().mnuGame->menuAction()->isEnabled() && m().mnuOptions->menuAction()->isEnabled() &&
               m().mnuPatterns->menuAction()->isEnabled() && m().mnuHelp->menuAction()->isEnabled();
    }

    TestProgram t;
};

// One row of the state table: a starting state, what the operator does, and what follows.
struct Road {
    const char* name;
    bool autoPlay, caller, effects;
    // The numbers 1 to calledBefore are marked as called before `act` runs.
    int calledBefore;
    std::function<void(frmMain&)> act;
    // startEnabled is also what the row expects of the Game and Help menus, which lock and unlock
    // together with Start.
    bool startEnabled, stopEnabled, running;
    int calledAfter;
    // In order of playing; a called number's own sound is written "*.wav/S", since which number is
    // drawn is not fixed.
    std::vector<QString> sounds;
};

TEST_F(AutoPlay, StateTable)
{
    const std::vector<Road> roads = {
        {"single draw, effects and caller", false, true, true, 0, [](frmMain& m) { m.cmdStart_Click(); },
         true, false, false, 1, {"hit.wav/S", "*.wav/S"}},
        {"auto-play start with caller: getset, no draw yet", true, true, true, 0,
         [](frmMain& m) { m.cmdStart_Click(); }, false, true, true, 0, {"getset.wav/S"}},
        {"auto-play start without caller is silent", true, false, true, 0, [](frmMain& m) { m.cmdStart_Click(); },
         false, true, true, 0, {}},
        {"a tick draws and keeps the lock", true, false, true, 0,
         [](frmMain& m) {
             m.cmdStart_Click();
             // Start has only set the timer going; this call makes the first draw.
             m.Timer1_Timer();
         },
         false, true, true, 1, {"hit.wav/S"}},
        {"stop with caller says let's wait", true, true, false, 0,
         [](frmMain& m) {
             m.cmdStart_Click();
             // Effects are off in this row, so both expected sounds depend on the caller setting
             // alone.
             m.cmdStop_Click();
         },
         true, true, false, 0, {"getset.wav/S", "letswait.wav/S"}},
        {"stop without caller ticks", true, false, true, 0,
         [](frmMain& m) {
             m.cmdStart_Click();
             m.cmdStop_Click();
         },
         true, true, false, 0, {"tictictic.wav/A"}},
        {"stop without caller or effects is silent", true, false, false, 0,
         [](frmMain& m) {
             m.cmdStart_Click();
             m.cmdStop_Click();
         },
         true, true, false, 0, {}},
        {"stop pressed again while idle repeats itself", true, false, true, 0,
         [](frmMain& m) {
             m.cmdStart_Click();
             m.cmdStop_Click();
             m.cmdStop_Click();
         },
         true, true, false, 0, {"tictictic.wav/A", "tictictic.wav/A"}},
        {"run from 74: a tick draws the last, the next ends the run", true, false, true, 74,
         [](frmMain& m) {
             m.cmdStart_Click();
             // With 74 called, this tick draws the one number left and the run goes on. The next
             // finds nothing to draw and ends it, so the count stays at 75. The expected list has
             // no autoplay.wav, the sound heard with the exhausted notice.
             m.Timer1_Timer();
             m.Timer1_Timer();
         },
         true, true, false, 75, {"hit.wav/S", "tictictic.wav/A"}},
    };
    for (const Road& r : roads) {
        SCOPED_TRACE(r.name);
        // Called numbers, locks and a running timer would carry over from row to row in a shared
        // program.
        TestProgram fresh;
        ASSERT_TRUE(fresh.start());
        frmMain& m = fresh.program().MainWindow();
        Program& p = fresh.program();
        m.mnuAutoPlayOn->setChecked(r.autoPlay);
        m.mnuCallerOn->setChecked(r.caller);
        p.SoundEffects = r.effects;
        for (int n = 1; n <= r.calledBefore; ++n)
            p.Called[static_cast<size_t>(n)] = 1;
        p.CallCount = static_cast<qint16>(r.calledBefore);
        // Comes after the settings, so that a sound made by changing them is not counted against
        // the row.
        fresh.sounds().clear();
        r.act(m);
        EXPECT_EQ(m.cmdStart->isEnabled(), r.startEnabled);
        EXPECT_EQ(m.mnuGame->menuAction()->isEnabled(), r.startEnabled);
        EXPECT_EQ(m.mnuHelp->menuAction()->isEnabled(), r.startEnabled);
        EXPECT_TRUE(m.mnuPrintCards->isEnabled()) << "Print Cards is never locked";
        EXPECT_EQ(m.cmdStop->isEnabled(), r.stopEnabled);
        EXPECT_EQ(m.Timer1->isActive(), r.running);
        EXPECT_EQ(p.CallCount, r.calledAfter);
        std::vector<QString> sounds = fresh.sounds().summary();
        // Turns, say, "42.wav/S" into "*.wav/S"; names that start with a letter, such as hit.wav,
        // are compared as they are.
        for (QString& s : sounds)
            if (s.endsWith(".wav/S") && s.front().isDigit())
                s = "*.wav/S";
        EXPECT_EQ(sounds, r.sounds);
        // Some rows end with the run still going.
        m.Timer1->stop();
    }
}

TEST_F(AutoPlay, FirstTickComes700msAfterStartWhateverTheSpeed)
{
    setOptions(true, false, false);
    // Moving the bar sets the timer's interval too, so the 700 found after Start shows that Start
    // overrides it. The first tick then goes back to the bar's 10000.
    m().HScroll1->setValue(10000);
    m().cmdStart_Click();
    EXPECT_EQ(m().Timer1->interval(), 700);
    EXPECT_EQ(p().CallCount, 0);
    m().Timer1_Timer();
    EXPECT_EQ(m().Timer1->interval(), 10000);
    EXPECT_EQ(p().CallCount, 1);
    m().Timer1->stop();
}

TEST_F(AutoPlay, StopTakesTheFocusOnlyWhenVisible)
{
    setOptions(true, false, false);
    m().cmdStart_Click();
    // The window's own focusWidget() answers even while the window is not active;
    // QApplication::focusWidget(), used further down, needs an active window.
    EXPECT_EQ(m().focusWidget(), m().cmdStop);
    m().cmdStop_Click();
    EXPECT_EQ(m().focusWidget(), m().cmdStart);

    // In the active window a hidden button can take the focus and keeps it once shown: so the
    // window is made active, and the controls are shown again before the focus is looked at.
    m().activateWindow();
    QApplication::setActiveWindow(&m());
    m().HideControls();
    m().setFocus();
    m().cmdStart_Click();
    m().ShowControls();
    EXPECT_EQ(QApplication::focusWidget(), &m()) << "Start left the focus with the window";
    EXPECT_TRUE(m().cmdStop->isEnabled()) << "hiding the controls keeps their states";
    m().HideControls();
    m().cmdStop_Click();
    m().ShowControls();
    EXPECT_EQ(QApplication::focusWidget(), &m()) << "Stop left the focus with the window";
}

TEST_F(AutoPlay, ExhaustedNoticeShowsItsTwoLinesBetweenItsSounds)
{
    setOptions(false, true, true);
    callAllBut(0);
    QString line1, line2;
    int pixels = 0;
    bool secondVisible = false;
    std::vector<QString> soundsWhileOpen;
    // Has to be in place before Start is clicked, because the notice is answered while
    // cmdStart_Click() is still running.
    const test::Modals answer({[&](QWidget* dialog) {
        auto* box = qobject_cast<frmOK*>(dialog);
        // In a lambda this returns from the lambda only; the test body goes on to its own checks.
        ASSERT_NE(box, nullptr);
        line1 = box->lblMessage->text();
        line2 = box->lblMessage2->text();
        pixels = box->lblMessage->font().pixelSize();
        secondVisible = box->lblMessage2->isVisible();
        // Taken before OK is clicked, which tells the sound that comes with the notice from the
        // one that follows its closing.
        soundsWhileOpen = t.sounds().summary();
        box->cmdOK->click();
    }});
    m().cmdStart_Click();
    EXPECT_EQ(line1, "Available Numbers have been Exhausted !");
    EXPECT_EQ(line2, "Use RESET to Start a new game.");
    EXPECT_EQ(pixels, PointsToPixels(14));
    EXPECT_TRUE(secondVisible);
    EXPECT_EQ(soundsWhileOpen, std::vector<QString>({"autoplay.wav/A"}));
    EXPECT_EQ(t.sounds().summary(), std::vector<QString>({"autoplay.wav/A", "tictictic.wav/A"}));
    EXPECT_TRUE(m().cmdStart->isEnabled());
    EXPECT_TRUE(menusEnabled());
    // Start with nothing left draws nothing, so the count is still 75.
    EXPECT_EQ(p().CallCount, 75);
}

TEST_F(AutoPlay, SpeedChangeSetsTheIntervalWritesSpeedAndClicks)
{
    p().SoundEffects = true;
    // valueChanged() is delivered within setValue(), so the interval, the profile entry and the
    // sound can be checked at once. A value equal to the bar's present one would emit nothing.
    m().HScroll1->setValue(1250);
    EXPECT_EQ(m().Timer1->interval(), 1250);
    EXPECT_EQ(ReadProfileString(t.path("qv.ini"), "Controls", "Speed"), "1250");
    EXPECT_EQ(t.sounds().summary(), std::vector<QString>({"ribbit.wav/A"}));
}

TEST_F(AutoPlay, KeysActOnlyWithKeyPreviewAndAreConsumed)
{
    setOptions(true, false, false);
    m().setKeyPreview(false);
    for (int key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape})
        EXPECT_FALSE(m().frmMain_KeyDown(key));
    EXPECT_FALSE(m().Timer1->isActive());

    m().setKeyPreview(true);
    EXPECT_FALSE(m().frmMain_KeyDown(Qt::Key_A)) << "other keys pass on";
    // The presses are a chain: each one starts from the state the one before it left, so their
    // order matters. Space, Return and Enter each start a run when idle, and Space and Enter are
    // also shown stopping one. Return and the keypad's Enter are different key codes in Qt.
    const struct {
        int key;
        bool runningAfter;
    } presses[] = {{Qt::Key_Space, true}, {Qt::Key_Space, false}, {Qt::Key_Return, true},
                   {Qt::Key_Escape, false}, {Qt::Key_Enter, true}, {Qt::Key_Enter, false}};
    for (const auto& press : presses) {
        EXPECT_TRUE(m().frmMain_KeyDown(press.key));
        EXPECT_EQ(m().Timer1->isActive(), press.runningAfter) << press.key;
    }
    EXPECT_EQ(t.ends(), 0) << "Esc during a run only stops it";
    // The last Enter stopped the run, so this Esc finds the program idle and the count of ends
    // goes from 0 to 1.
    EXPECT_TRUE(m().frmMain_KeyDown(Qt::Key_Escape));
    EXPECT_EQ(t.ends(), 1) << "Esc with no run going is Exit";
}

TEST_F(AutoPlay, SpaceReachesTheWindowBeforeTheFocusedButton)
{
    // Without auto-play Start makes a single draw, so CallCount tells whether it ran.
    setOptions(false, false, false);
    m().setKeyPreview(true);
    m().show();
    // A disabled button can neither hold the focus nor be clicked by a key, and the test would
    // then prove nothing.
    m().cmdStop->setEnabled(true);
    m().cmdStop->setFocus();
    int stopClicks = 0;
    QObject::connect(m().cmdStop, &QPushButton::clicked, [&stopClicks] { ++stopClicks; });
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    // A button clicks when Space is released, so the release is needed as well for stopClicks to
    // show a key that got through.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(m().cmdStop, &press);
    QApplication::sendEvent(m().cmdStop, &release);
    EXPECT_EQ(p().CallCount, 1) << "Space ran Start";
    EXPECT_EQ(stopClicks, 0) << "the focused Stop button did not also act";
}

}  // namespace
}  // namespace qv
