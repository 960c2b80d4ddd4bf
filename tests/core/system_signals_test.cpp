/*
 * Raises real signals in the test process while a SystemSignals watcher is alive, and checks that
 * the program ends without asking or saving. Running supplies a program in mid-game, with
 * EndProgram replaced by a counter so that the test survives the ending. Each test raises the
 * signal, lets the event loop run, then reads the counter, the window, the sounds and the files.
 */
#include "core/system_signals.h"

#include "core/frm_main.h"
#include "core/frm_message.h"
#include "core/program.h"
#include "support/modals.h"
#include "support/test_program.h"

#include <QAction>
#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

namespace qv {
namespace {

using test::TestProgram;

// A program in the middle of an auto-play run with numbers called, as the system finds it.
struct Running {
    Running()
    {
        t.writeSettings("GameNumber=4\r\nGameTotal=3\r\nBeepSwitch=True\r\n");
        EXPECT_TRUE(t.start());
        p().EndProgram = [this] { ++ends; };
        // The two menu items are set by hand before Start is clicked, so that the click begins an
        // auto-play run with Timer1 going.
        m().mnuAutoPlayOn->setChecked(true);
        m().mnuAutoPlayOff->setChecked(false);
        m().cmdStart_Click();
        p().Called[7] = 1;
        p().Called[33] = 1;
        p().CallCount = 2;
        // The settings file and the sounds are captured or cleared last, so later differences come
        // from the signal and not from the setup.
        ini = t.readFile("qv.ini");
        t.sounds().clear();
    }
    Program& p() { return t.program(); }
    frmMain& m() { return p().MainWindow(); }

    TestProgram t;
    int ends = 0;
    QByteArray ini;
};

TEST(SystemSignals, EachEndsTheProgramAsTheWindowClosedBySystemWithoutOfferOrSave)
{
    for (const int signal : SystemSignals::Handled) {
        SCOPED_TRACE(signal);
        Running r;
        ASSERT_TRUE(r.m().Timer1->isActive());
        // Declared after r and so destroyed before it: the watcher never outlives the program it
        // refers to.
        const SystemSignals watcher(r.p());
        {
            // With an empty action list, a dialog that opens counts as unexpected.
            test::Modals dialogs({});
            // raise() returns after the handler has run; processEvents() then gives a turn to
            // whatever was left to the event loop.
            std::raise(signal);
            QCoreApplication::processEvents();
            EXPECT_EQ(dialogs.unexpected(), 0) << "an offer was made";
        }
        EXPECT_EQ(r.ends, 1);
        EXPECT_FALSE(r.m().isVisible());
        EXPECT_FALSE(r.m().Timer1->isActive());
        EXPECT_EQ(r.t.sounds().summary(), std::vector<QString>{"tictictic.wav/A"}) << "only Stop's sound";
        EXPECT_FALSE(r.t.exists("Game4.txt"));
        EXPECT_EQ(r.t.readFile("qv.ini"), r.ini);
    }
}

TEST(SystemSignals, ASignalWhileTheResetBoxAsksClosesTheBoxAndEnds)
{
    Running r;
    r.m().cmdStop_Click();
    const SystemSignals watcher(r.p());
    bool boxClosed = false;
    {
        // The signal has to arrive while mnuReset_Click is still waiting in the box, so it is
        // raised from the box's own action. Visibility is read there too, as the box may be gone
        // once the click returns.
        test::Modals dialogs({[&](QWidget* box) {
            ASSERT_NE(qobject_cast<frmMessage*>(box), nullptr);
            std::raise(SIGTERM);
            QCoreApplication::processEvents();
            boxClosed = !box->isVisible();
        }});
        r.m().mnuReset_Click();
    }
    EXPECT_TRUE(boxClosed);
    EXPECT_EQ(r.ends, 1);
    EXPECT_FALSE(r.t.exists("Game4.txt"));
}

TEST(SystemSignals, TheEarlierHandlersComeBackWhenTheWatcherGoes)
{
    TestProgram t;
    int ends = 0;
    t.program().EndProgram = [&ends] { ++ends; };
    // SIG_IGN serves as a recognisable earlier handler, and the process's own one is kept in
    // before.
    const auto before = std::signal(SIGHUP, SIG_IGN);
    {
        const SystemSignals watcher(t.program());
        std::raise(SIGHUP);
        QCoreApplication::processEvents();
        EXPECT_EQ(ends, 1) << "a signal before the main window exists ends the program";
    }
    // std::signal returns the handler it replaces, so this call checks what the watcher put back
    // and restores the original as well.
    EXPECT_EQ(std::signal(SIGHUP, before), SIG_IGN);
}

}  // namespace
}  // namespace qv
