/*
 * Opens the two modal boxes, acts on them with simulated keys and clicks, and checks the answers
 * and looks they leave. A modal box holds up the call that opens it, so the test::Modals handler
 * must be in place before AskConfirmation or exec() runs. The handler works on the open box and
 * copies what it sees into locals, which the test checks once the call has returned.
 */
#include "core/frm_main.h"
#include "core/frm_message.h"
#include "core/frm_ok.h"
#include "core/look.h"
#include "core/program.h"
#include "core/widgets.h"
#include "support/modals.h"
#include "support/test_program.h"

#include <QAction>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::TestProgram;

// Keys pressed in the Reset confirmation, and what follows.
struct KeyCase {
    const char* what;
    std::vector<int> keys;
    // Whether the keys alone close the box. When they don't, the handler clicks Cancel, so such a
    // case also expects yes to be false.
    bool closes;
    bool yes;
};

TEST(ConfirmationBox, KeysActOnTheFocusedButtonOnly)
{
    const KeyCase cases[] = {
        {"Enter on the focused OK confirms", {Qt::Key_Return}, true, true},
        {"Space on the focused OK confirms", {Qt::Key_Space}, true, true},
        {"Esc leaves the box open", {Qt::Key_Escape}, false, false},
        {"Tab to Cancel, then Enter answers No", {Qt::Key_Tab, Qt::Key_Return}, true, false},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        TestProgram t;
        ASSERT_TRUE(t.start());
        frmMain& m = t.program().MainWindow();
        bool stillOpen = false;
        QString focused;
        const test::Modals answer({[&](QWidget* dialog) {
            auto* box = qobject_cast<frmMessage*>(dialog);
            ASSERT_NE(box, nullptr);
            focused = box->focusWidget() ? box->focusWidget()->objectName() : QString();
            for (int key : c.keys) {
                // The focus is looked up again for each key because Tab moves it: in the last case
                // Tab goes to OK, but the Return after it must go to Cancel.
                QWidget* target = box->focusWidget() ? box->focusWidget() : box;
                QTest::keyClick(target, static_cast<Qt::Key>(key));
            }
            stillOpen = box->isVisible();
            // AskConfirmation can't return while the box is open, so a box that ignored the keys
            // is ended here.
            if (stillOpen)
                box->cmdCancel->click();
        }});
        const bool yes = AskConfirmation(t.program(), m.mnuReset, "Reset", "RESET / Save Game ?", 16) == Answer::Yes;
        EXPECT_EQ(focused, "cmdOK") << "OK has the focus";
        EXPECT_EQ(!stillOpen, c.closes);
        EXPECT_EQ(yes, c.yes);
    }
}

TEST(ConfirmationBox, OnlyTheExactRequestNameWritesAnAnswer)
{
    const struct {
        const char* name;
        bool resetYes;
        bool clearYes;
    } cases[] = {{"Reset", true, false}, {"Clear", false, true}, {"reset", false, false}, {"CLEAR", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        ASSERT_TRUE(t.start());
        frmMain& m = t.program().MainWindow();
        // Both tags start empty, so a "Yes" found below can only come from this cmdOK_Click.
        SetTag(m.mnuReset, QString());
        SetTag(m.mnuSavedGamesClear, QString());
        frmMessage box(t.program(), &m);
        // The box finds its request name in its own tag. The name is matched with its letter case:
        // "Reset" answers mnuReset, while "reset" answers neither menu.
        SetTag(&box, c.name);
        box.cmdOK_Click();
        EXPECT_EQ(Tag(m.mnuReset) == "Yes", c.resetYes);
        EXPECT_EQ(Tag(m.mnuSavedGamesClear) == "Yes", c.clearYes);
    }
}

TEST(ConfirmationBox, EachOpeningShowsItsOwnTextAndSize)
{
    TestProgram t;
    ASSERT_TRUE(t.start());
    frmMain& m = t.program().MainWindow();
    // Both openings use the same program, so a text or font size left over from the first would
    // show in the second.
    for (const auto& [text, points] : {std::pair{"RESET / Save Game ?", 16.0}, {"Clear All Saved Games ?", 14.0}}) {
        QString shown;
        int pixels = 0;
        QSize size;
        const test::Modals answer({[&](QWidget* dialog) {
            auto* box = qobject_cast<frmMessage*>(dialog);
            ASSERT_NE(box, nullptr);
            shown = box->lblMessage->text();
            pixels = box->lblMessage->font().pixelSize();
            size = box->size();
            box->cmdCancel->click();
        }});
        AskConfirmation(t.program(), m.mnuReset, "Reset", text, points);
        EXPECT_EQ(shown, text);
        EXPECT_EQ(pixels, PointsToPixels(points));
        EXPECT_EQ(size, QSize(308, 219));
    }
}

TEST(NoticeBox, EscLeavesItOpenAndEnterOnOKClosesIt)
{
    TestProgram t;
    ASSERT_TRUE(t.start());
    frmOK box(&t.program().MainWindow());
    bool openAfterEsc = false;
    bool closedAfterEnter = false;
    const test::Modals answer({[&](QWidget* dialog) {
        auto* notice = qobject_cast<frmOK*>(dialog);
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->focusWidget(), notice->cmdOK);
        QTest::keyClick(notice->cmdOK, Qt::Key_Escape);
        openAfterEsc = notice->isVisible();
        QTest::keyClick(notice->cmdOK, Qt::Key_Return);
        closedAfterEnter = !notice->isVisible();
        // Lets exec() return even if Enter did not close the box, so that a failure is reported
        // instead of a hang.
        if (notice->isVisible())
            notice->cmdOK->click();
    }});
    box.exec();
    EXPECT_TRUE(openAfterEsc);
    EXPECT_TRUE(closedAfterEnter);
    EXPECT_EQ(box.size(), QSize(308, 230));
}

}  // namespace
}  // namespace qv
