/*
 * Sends keys to the program's widgets and checks scroll bars, tab order and the Start and Stop
 * buttons, then looks at the check marks that menus draw. Each test starts the program with its
 * own settings before touching the main window. The other windows are modal: a Modals handler is
 * set up first, the menu method opens the window, and the handler works on it and closes it so
 * that the method can return. The handled count then proves that the window did open.
 */
#include "banners/frm_banner_dialog.h"
#include "core/frm_main.h"
#include "core/program.h"
#include "core/widgets.h"
#include "records/frm_saved_games.h"
#include "support/modals.h"
#include "support/test_program.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qv {
namespace {

using test::Modals;
using test::TestProgram;

std::string KeyName(Qt::Key key)
{
    return QKeySequence(key).toString().toStdString();
}

using Keyboard = test::StartedProgramTest;

// Where a horizontal bar of the program lives: how to open its window, and how to find it there.
struct BarCase {
    const char* what;
    std::function<void(frmMain&)> open;  // empty: the bar is on the main window
    // Compared with the objectName of a window that opens; for the main window's own bar it is not
    // read. Bar names repeat between windows, so the search always begins at one window.
    const char* window;
    const char* bar;
};

TEST_F(Keyboard, EveryHorizontalBarMovesTheWayItsArrowsPoint)
{
    const std::vector<BarCase> cases = {
        {"speed bar", {}, "frmMain", "HScroll1"},
        {"payout size", [](frmMain& m) { m.mnuEnterPayOut_Click(); }, "frmPayout", "HScroll1"},
        {"payout colour", [](frmMain& m) { m.mnuEnterPayOut_Click(); }, "frmPayout", "HScroll2"},
        {"winner size", [](frmMain& m) { m.mnuEnterWinner_Click(); }, "frmWinner", "HScroll1"},
        {"winner colour", [](frmMain& m) { m.mnuEnterWinner_Click(); }, "frmWinner", "HScroll2"},
        {"viewer", [](frmMain& m) { m.mnuSavedGames_Click(); }, "frmSavedGames", "HScroll1"},
    };
    start("HideButtons=False\r\nGameNumber=5\r\nGameTotal=4\r\n");
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.what);
        // An assertion in here ends the work on this one bar, and the loop goes on with the next
        // case.
        auto press = [](QScrollBar* bar) {
            bar->setFocus();
            const int v0 = bar->value();
            // Without a full page of room below the start, the bar would stop at its minimum and
            // the values expected below would be wrong.
            ASSERT_GE(v0 - bar->pageStep(), bar->minimum());
            ASSERT_GE(v0 - bar->singleStep(), bar->minimum());
            // The steps build on each other. A bar at 500 with steps of 50 and 250 goes to 450,
            // 500, 250 and 500, and then to its two ends, which come last because they lose the
            // starting value.
            const struct {
                Qt::Key key;
                int want;
            } steps[] = {
                {Qt::Key_Left, v0 - bar->singleStep()}, {Qt::Key_Right, v0},
                {Qt::Key_PageUp, v0 - bar->pageStep()}, {Qt::Key_PageDown, v0},
                {Qt::Key_Home, bar->minimum()},          {Qt::Key_End, bar->maximum()},
            };
            for (const auto& step : steps) {
                QTest::keyClick(bar, step.key);
                EXPECT_EQ(bar->value(), step.want) << "after " << KeyName(step.key);
            }
        };
        if (!c.open) {
            auto* bar = m().findChild<QScrollBar*>(c.bar);
            ASSERT_NE(bar, nullptr);
            press(bar);
            continue;
        }
        Modals modals({[&](QWidget* window) {
            EXPECT_EQ(window->objectName(), c.window);
            auto* bar = window->findChild<QScrollBar*>(c.bar);
            // A fatal assertion would return from the handler before done(), and the open call
            // would then wait on a window that stays open. Hence the plain failure.
            if (bar)
                press(bar);
            else
                ADD_FAILURE() << "no bar " << c.bar;
            qobject_cast<QDialog*>(window)->done(QDialog::Rejected);
        }});
        c.open(m());
        EXPECT_EQ(modals.handled(), 1);
    }
}

TEST_F(Keyboard, TabReachesTheViewersBarAndItsArrowsChangeTheGame)
{
    t.writeFile("Game2.txt", "7\r\n");
    start("BeepSwitch=True\r\nGameNumber=3\r\nGameTotal=2\r\n");
    Modals modals({[&](QWidget* window) {
        auto* viewer = qobject_cast<frmSavedGames*>(window);
        ASSERT_NE(viewer, nullptr);
        // The inner lambda catches the assertions: one that fails leaves it early, yet the viewer
        // is still closed afterwards.
        [&] {
            // Pending events are handled first so that the opened window has its focus settled.
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(viewer->cmdCancel));
            QTest::keyClick(viewer->cmdCancel, Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(viewer->List1));
            QTest::keyClick(viewer->List1, Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(viewer->HScroll1)) << "the bar takes the focus";
            // Sounds made while opening are dropped, so the summary below holds just what the
            // arrow key caused.
            t.sounds().clear();
            QTest::keyClick(viewer->HScroll1, Qt::Key_Left);
            EXPECT_EQ(viewer->lblGameNumber->text(), "2");
            EXPECT_EQ(viewer->List1->count(), 1);
            EXPECT_EQ(t.sounds().summary(), std::vector<QString>({"ribbit.wav/A"}));
        }();
        viewer->done(QDialog::Rejected);
    }});
    m().mnuSavedGames_Click();
    EXPECT_EQ(modals.handled(), 1);
}

TEST_F(Keyboard, EnterOnAFocusedStartOrStopClicksItWithoutKeyboardControl)
{
    start("HideButtons=False\r\nAutoPlay=False\r\n");
    // With key preview off, the key press has to be handled by the focused button.
    ASSERT_FALSE(m().keyPreview());
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } enters[] = {{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto& [key, modifiers] : enters) {
        SCOPED_TRACE(KeyName(key));
        // Read afresh each round, because numbers drawn in the first round stay on the board.
        const int before = p().CallCount;
        m().cmdStart->setFocus();
        QTest::keyClick(m().cmdStart, key, modifiers);
        EXPECT_EQ(p().CallCount, before + 1) << "Start drew a number";

        // With AutoPlay on, Start leaves Timer1 running, which gives Stop something to end.
        m().mnuAutoPlayOn_Click();
        m().cmdStart_Click();
        ASSERT_TRUE(m().Timer1->isActive());
        m().cmdStop->setFocus();
        QTest::keyClick(m().cmdStop, key, modifiers);
        EXPECT_FALSE(m().Timer1->isActive()) << "Stop ended the run";
        // Switched off again so that Start in the next round draws a single number.
        m().mnuAutoPlayOff_Click();
    }
}

// The colours in the check column of one item of an open menu.
QSet<QRgb> CheckColumnColours(QMenu* menu, QAction* action)
{
    const QImage image = menu->grab().toImage();
    const QRect item = menu->actionGeometry(action);
    QSet<QRgb> colours;
    // The column is taken to be as wide as the item is high, less 2 pixels at the edges. An item
    // 20 high at the origin is sampled at y 2 to 17 and x 2 to 19. A single colour means bare
    // background.
    for (int y = item.top() + 2; y <= item.bottom() - 2; ++y)
        for (int x = item.left() + 2; x < item.left() + item.height(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

TEST_F(Keyboard, MenusShowOnlyTheMarksThatAreSet)
{
    start("HideButtons=True\r\nZoom=False\r\n");
    QMenu* menu = m().mnuOptions;
    // popup returns at once, unlike exec, so the open menu can be grabbed here.
    menu->popup(QPoint(0, 0));
    ASSERT_TRUE(m().mnuHideButtons->isChecked());
    ASSERT_FALSE(m().mnuZoom->isChecked());
    EXPECT_EQ(CheckColumnColours(menu, m().mnuZoom).size(), 1) << "an unchecked item shows no mark";
    EXPECT_GT(CheckColumnColours(menu, m().mnuHideButtons).size(), 1) << "a checked item shows its check";
    menu->hide();

    // The submenu is opened by itself. No Caller setting is given, so its marks show the default.
    QMenu* sub = m().mnuCaller;
    sub->popup(QPoint(0, 0));
    EXPECT_EQ(CheckColumnColours(sub, m().mnuCallerOn).size(), 1) << "Caller On, unchecked";
    EXPECT_GT(CheckColumnColours(sub, m().mnuCallerOff).size(), 1) << "Caller Off, checked";
    sub->hide();
}

}  // namespace
}  // namespace qv
