/*
 * Sends mouse moves to the main window and checks which controls appear or vanish and when the
 * credit picture takes the title's place. MoveTo picks the receiver as the toolkit would, while
 * one test calls frmMain_MouseMove directly to probe the rectangle's edges. The fixture starts the
 * program with Hide Controls checked and the controls hidden, and ControlsShown reads the result
 * back.
 */
#include "core/frm_main.h"
#include "core/program.h"
#include "core/widgets.h"
#include "support/test_program.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::TestProgram;

// Moves the mouse to a point of the client area the way the toolkit delivers it: to the
// visible control under the point, from where it may pass on to the window's background.
void MoveTo(frmMain& m, QPoint at)
{
    // childAt skips hidden children, so a point over the hidden Stop button finds the background
    // behind it instead.
    QWidget* target = m.client->childAt(at);
    if (!target)
        target = m.client;
    // A mouse event carries coordinates relative to its receiver, so the client area point is
    // converted for the chosen control.
    const QPoint local = target->mapFrom(m.client, at);
    QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(target->mapToGlobal(local)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
}

// Takes cmdStart as the reference and expects the other controls to agree with it, so a half-shown
// group fails here, whichever answer the caller wanted.
bool ControlsShown(frmMain& m)
{
    const bool shown = !m.cmdStart->isHidden();
    for (QWidget* w : {static_cast<QWidget*>(m.cmdStop), static_cast<QWidget*>(m.HScroll1),
                       static_cast<QWidget*>(m.picSpeed), static_cast<QWidget*>(m.picS), static_cast<QWidget*>(m.picF)})
        EXPECT_EQ(!w->isHidden(), shown) << w->objectName().toStdString();
    return shown;
}

class Mouse : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(t.start());
        m().mnuHideButtons->setChecked(true);
        m().HideControls();
    }
    frmMain& m() { return t.program().MainWindow(); }
    TestProgram t;
};

TEST_F(Mouse, TheRectangleIsStrictOnAllFourSides)
{
    // The points sit on and just inside the edges: shown needs 30 < x < 285 and 348 < y < 480. So
    // (31, 349) and (284, 479) show the controls, while x = 30 or y = 480 does not.
    const struct {
        QPoint at;
        bool shown;
    } cases[] = {
        {{31, 349}, true},  {{30, 400}, false}, {{285, 400}, false}, {{150, 348}, false},
        {{150, 480}, false}, {{284, 479}, true}, {{150, 340}, false},
    };
    for (const auto& c : cases) {
        // Brings the controls back to hidden, as the case before may have left them shown.
        m().ShowControls();
        m().HideControls();
        m().frmMain_MouseMove(c.at);
        EXPECT_EQ(ControlsShown(m()), c.shown) << c.at.x() << "," << c.at.y();
    }
}

TEST_F(Mouse, MovesFindTheControlUnderThePointer)
{
    const struct {
        const char* what;
        QPoint at;
        bool shownBefore;
        bool shownAfter;
    } cases[] = {
        {"background inside the rectangle shows them", {140, 440}, false, true},
        {"where the hidden Stop button lies, left of the rectangle", {27, 440}, false, false},
        {"the Game Number label inside the rectangle hides them", {250, 470}, true, false},
        {"the board hides them", {400, 100}, true, false},
        {"the winner banner hides them", {100, 320}, true, false},
        {"the title art hides them", {50, 500}, true, false},
        {"the Speed picture has no handler: nothing changes", {200, 360}, true, true},
        {"the Start button has no handler: nothing changes", {60, 370}, true, true},
        {"the pan has no handler: nothing changes", {650, 330}, true, true},
        {"the pattern name shows no controls", {450, 480}, false, false},
    };
    // The pattern name is hidden after a start without settings, and childAt would then miss it at
    // (450, 480).
    m().lblPattern->show();
    for (const auto& c : cases) {
        // The starting state is set per case, so that "nothing changes" differs from "hides them".
        if (c.shownBefore)
            m().ShowControls();
        else
            m().HideControls();
        MoveTo(m(), c.at);
        EXPECT_EQ(ControlsShown(m()), c.shownAfter) << c.what;
    }
}

TEST_F(Mouse, CreditReplacesTheTitleUntilTheBackgroundOrPatternName)
{
    // With the option off, the title's handler still swaps the pictures but must leave the
    // controls alone.
    m().mnuHideButtons->setChecked(false);
    m().ShowControls();
    m().lblPattern->show();
    MoveTo(m(), {50, 500});
    EXPECT_TRUE(m().picTitle->isHidden());
    EXPECT_TRUE(m().picCopyRight->isHidden());
    EXPECT_FALSE(m().picPelmark->isHidden());
    EXPECT_TRUE(ControlsShown(m())) << "with Hide Controls off nothing hides";

    MoveTo(m(), {60, 495});  // over the credit itself: it stays
    EXPECT_FALSE(m().picPelmark->isHidden());
    MoveTo(m(), {650, 330});  // over a control without a handler: it stays
    EXPECT_FALSE(m().picPelmark->isHidden());
    MoveTo(m(), {450, 480});  // the pattern name brings the title back
    EXPECT_TRUE(m().picPelmark->isHidden());
    EXPECT_FALSE(m().picTitle->isHidden());

    MoveTo(m(), {50, 500});
    MoveTo(m(), {700, 500});  // the background brings it back too
    EXPECT_FALSE(m().picTitle->isHidden());
    EXPECT_FALSE(m().picCopyRight->isHidden());
}

}  // namespace
}  // namespace qv
