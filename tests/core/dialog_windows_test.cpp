#include "core/frm_main.h"
#include "core/program.h"
#include "support/modals.h"
#include "support/test_program.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QPushButton>
#include <QSpontaneKeyEvent>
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
    const char* name;
    std::function<void(Program&, frmMain&)> open;
    const char* closeButton;
    std::vector<QString> cues;
};

const std::vector<DialogCase>& Dialogs()
{
    static const std::vector<DialogCase> cases = {
        {"frmMessage", [](Program&, frmMain& m) { m.mnuReset_Click(); }, "cmdCancel", {"ribbit.wav/A"}},
        {"frmOK",
         [](Program& p, frmMain& m) {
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
            if (dialog->isVisible()) {
                ADD_FAILURE() << c.name << " is still open";
                dialog->done(QDialog::Rejected);
            }
        }});
        c.open(t.program(), m());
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
            t.sounds().clear();
            // What the window manager's close (Alt+F4, its close command) delivers.
            QCloseEvent close;
            QSpontaneKeyEvent::setSpontaneous(&close);
            QApplication::sendEvent(&dialog, &close);
            EXPECT_FALSE(dialog.isVisible());
        });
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
            EXPECT_EQ(dialog.windowHandle()->transientParent(), m().windowHandle());
            QApplication::processEvents();
            EXPECT_EQ(QApplication::activeWindow(), &dialog);
            auto* button = dialog.findChild<QPushButton*>(c.closeButton);
            ASSERT_NE(button, nullptr);
            button->click();
        });
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), &m());
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->window(), &m()) << "the keys go to the main window";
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
        EXPECT_TRUE(t.program().ended);
        EXPECT_TRUE(t.sounds().summary().empty());
    }
}

}  // namespace
}  // namespace qv
