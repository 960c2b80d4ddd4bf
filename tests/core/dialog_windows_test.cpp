#include "core/frm_main.h"
#include "core/program.h"
#include "support/modals.h"
#include "support/test_program.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qv {
namespace {

using test::Modals;
using test::TestProgram;

// One modal window of the program: how it is opened, the button that closes it, and the cues
// that follow its close.
struct DialogCase {
    // Compared with the object name of the window that opens.
    const char* name;
    std::function<void(Program&, frmMain&)> open;
    // The object name by which the button is looked up inside the dialog.
    const char* closeButton;
    std::vector<QString> cues;
};

const std::vector<DialogCase>& Dialogs()
{
    // Built once and kept, so the returned reference stays valid for every caller.
    static const std::vector<DialogCase> cases = {
        {"frmMessage", [](Program&, frmMain& m) { m.mnuReset_Click(); }, "cmdCancel", {"ribbit.wav/A"}},
        {"frmOK",
         [](Program& p, frmMain& m) {
             // Start shows the notice once 75 numbers are counted. The count is put back to 0
             // after the notice closes, because the later cases may share this program.
             p.CallCount = 75;
             m.cmdStart_Click();
             p.CallCount = 0;
         },
         "cmdOK",
         {"tictictic.wav/A"}},
        {"frmPayout", [](Program&, frmMain& m) { m.mnuEnterPayOut_Click(); }, "cmdCancel", {"ribbit.wav/A"}},
        {"frmWinner", [](Program&, frmMain& m) { m.mnuEnterWinner_Click(); }, "cmdCancel", {"ribbit.wav/A"}},
        {"frmSavedGames", [](Program&, frmMain& m) { m.mnuSavedGames_Click(); }, "cmdCancel", {"tictictic.wav/A"}},
        {"frmPatterns", [](Program&, frmMain& m) { m.mnuPatternDisplay_Click(); }, "cmdClose", {"ribbit.wav/A"}},
        {"frmDesigner", [](Program&, frmMain& m) { m.mnuPatternDesign_Click(); }, "cmdCancel", {"ribbit.wav/A"}},
        {"frmPrint", [](Program&, frmMain& m) { m.mnuPrintCards_Click(); }, "cmdCancel", {"ribbit.wav/A"}},
        {"frmAbout", [](Program&, frmMain& m) { m.mnuAbout_Click(); }, "cmdCancel", {"ribbit.wav/A"}},
    };
    return cases;
}

class DialogWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings file has to be in place before the program starts.
        t.writeSettings("BeepSwitch=True\r\nHideButtons=True\r\n");
        ASSERT_TRUE(t.start());
    }
    // Opens the dialog of `c`, runs `inside` on it, and makes sure it is gone afterwards.
    void openAndRun(const DialogCase& c, const std::function<void(QDialog&)>& inside)
    {
        Modals modals({[&](QWidget* window) {
            auto* dialog = qobject_cast<QDialog*>(window);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->objectName(), c.name);
            inside(*dialog);
            // If `inside` leaves the dialog open, the opening call would never return and the test
            // would hang; the failure is recorded and the dialog is ended by force.
            if (dialog->isVisible()) {
                ADD_FAILURE() << c.name << " is still open";
                dialog->done(QDialog::Rejected);
            }
        }});
        c.open(t.program(), m());
        // Exactly one modal window must have come up, and the next check rules out others that
        // were not planned for.
        EXPECT_EQ(modals.handled(), 1);
        EXPECT_EQ(modals.unexpected(), 0);
    }
    frmMain& m() { return t.program().MainWindow(); }

    TestProgram t;
};

TEST_F(DialogWindows, AWindowManagerCloseTakesTheRoadOfTheDialogsOwnButton)
{
    for (const DialogCase& c : Dialogs()) {
        SCOPED_TRACE(c.name);
        openAndRun(c, [&](QDialog& dialog) {
            // Cleared once the dialog is open, so that sounds made by opening it are not taken for
            // closing cues.
            t.sounds().clear();
            // What the window manager's close (Alt+F4, its close command) delivers.
            QCloseEvent close;
            QSpontaneKeyEvent::setSpontaneous(&close);
            QApplication::sendEvent(&dialog, &close);
            EXPECT_FALSE(dialog.isVisible());
        });
        // Read after the opening call has returned, because some cues may be played only once the
        // dialog has closed.
        EXPECT_EQ(t.sounds().summary(), c.cues);
    }
}

TEST_F(DialogWindows, EachIsATransientOfTheMainWindowWhichIsActiveAgainWhenItCloses)
{
    for (const DialogCase& c : Dialogs()) {
        SCOPED_TRACE(c.name);
        openAndRun(c, [&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowType(), Qt::Dialog);
            ASSERT_NE(dialog.windowHandle(), nullptr);
            // The transient parent belongs to the native window, so the handle is checked for null
            // just before it is used.
            EXPECT_EQ(dialog.windowHandle()->transientParent(), m().windowHandle());
            // Activation reaches the program as an event, so pending events are handled before the
            // active window is read. The same is needed after the close.
            QApplication::processEvents();
            EXPECT_EQ(QApplication::activeWindow(), &dialog);
            auto* button = dialog.findChild<QPushButton*>(c.closeButton);
            ASSERT_NE(button, nullptr);
            button->click();
        });
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), &m());
        // Fatal when null, since the next check calls window() on it.
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->window(), &m()) << "the keys go to the main window";
    }
}

// Records where the key presses go while it lives: each receiver and the window it lies in.
class KeyReceivers : public QObject {
public:
    struct Receiver {
        QString widget, window;
    };

    KeyReceivers() { qApp->installEventFilter(this); }
    ~KeyReceivers() override { qApp->removeEventFilter(this); }
    std::vector<Receiver> receivers;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            receivers.push_back({widget->objectName(), widget->window()->objectName()});
        }
        return false;
    }
};

// A second close, or a key, that was on its way as the dialog closed: the close does nothing,
// and the key goes on to the main window, active again, as if pressed there.
TEST_F(DialogWindows, ALateCloseDoesNothingAndALateKeyGoesOnToTheMainWindow)
{
    // The main window does nothing with Return: no key preview, and Start is hidden.
    m().setKeyPreview(false);
    for (const bool byKey : {false, true}) {
        for (const DialogCase& c : Dialogs()) {
            SCOPED_TRACE(std::string(c.name) + (byKey ? ", a late key" : ", a late close"));
            KeyReceivers keys;
            openAndRun(c, [&](QDialog& dialog) {
                t.sounds().clear();
                if (byKey)
                    dialog.findChild<QPushButton*>(c.closeButton)->setFocus();
                std::vector<QString> cuesOfTheFirst;
                for (int i = 0; i < 3; ++i) {
                    if (byKey) {
                        // The real road of a key: through the window it was pressed in.
                        QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
                    } else {
                        QCloseEvent close;
                        QSpontaneKeyEvent::setSpontaneous(&close);
                        QApplication::sendEvent(&dialog, &close);
                    }
                    if (i == 0) {
                        EXPECT_FALSE(dialog.isVisible());
                        cuesOfTheFirst = t.sounds().summary();
                        keys.receivers.clear();
                    }
                }
                EXPECT_EQ(t.sounds().summary(), cuesOfTheFirst) << "nothing more after the first";
            });
            EXPECT_EQ(t.sounds().summary(), c.cues);
            if (byKey) {
                int reachedMain = 0;
                for (const KeyReceivers::Receiver& r : keys.receivers)
                    reachedMain += r.window == "frmMain" ? 1 : 0;
                EXPECT_EQ(reachedMain, 2) << "each late key reaches the main window";
            }
        }
    }
}

// The program's end unloads the dialogs of its list that it finds open (the viewer, the designer
// and the print window go with the event loops instead); none takes the road of a button.
TEST(DialogWindowsAtTheEnd, AreUnloadedWithoutTheCuesOfTheirButtons)
{
    for (const DialogCase& c : Dialogs()) {
        const std::string name = c.name;
        if (name == "frmSavedGames" || name == "frmDesigner" || name == "frmPrint")
            continue;
        SCOPED_TRACE(name);
        TestProgram t;
        t.writeSettings("BeepSwitch=True\r\n");
        ASSERT_TRUE(t.start());
        frmMain& m = t.program().MainWindow();
        bool closed = false;
        {
            Modals modals({[&](QWidget* window) {
                EXPECT_EQ(window->objectName(), c.name);
                t.sounds().clear();
                m.close();
                closed = !window->isVisible();
                if (!closed)
                    qobject_cast<QDialog*>(window)->done(QDialog::Rejected);
            }});
            c.open(t.program(), m);
            EXPECT_EQ(modals.handled(), 1);
        }
        EXPECT_TRUE(closed);
        EXPECT_EQ(t.ends(), 1);
        EXPECT_TRUE(t.sounds().summary().empty());
    }
}

}  // namespace
}  // namespace qv
