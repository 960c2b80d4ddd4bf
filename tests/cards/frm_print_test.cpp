/*
 * Drives the print window as a user would, from the Print Cards command through printing,
 * resetting and closing, and checks what is shown, which sounds play and which sheet is held. The
 * fixture triggers the command and runs the test's body as the handler of the dialog that opens.
 * The sound log belongs to the test program and outlives the window, so tests clear it just before
 * the steps they measure and may read it after closing. Where pages matter, a fake printer is
 * attached before the first print.
 */
#include "cards/frm_print.h"

#include "cards/cards_support.h"
#include "core/frm_main.h"
#include "core/program.h"
#include "support/test_program.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace qv {
namespace {

using test::Dialogs;
using test::FakePrinter;
using test::PrintWindow;
using test::TestProgram;

using Sounds = std::vector<QString>;

// A card's numbers, the 50 of a sheet in order.
std::vector<int> SheetNumbers(const frmPrint& window)
{
    // Cell k of card c lands at index 25 * (c - 1) + k - 1, so card 2 starts at index 25. Because
    // order counts, two sheets with the same numbers in other cells compare as different.
    std::vector<int> numbers;
    for (int c = 1; c <= 2; ++c)
        for (int k = 1; k <= CardCells; ++k)
            numbers.push_back(window.sheet.Cards[static_cast<size_t>(c)][static_cast<size_t>(k)]);
    return numbers;
}

class PrintWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running. The log is cleared after the
        // start, so that only sounds from the test itself are counted.
        ASSERT_TRUE(t.start());
        t.sounds().clear();
    }
    Program& p() { return t.program(); }
    frmMain& m() { return p().MainWindow(); }
    Sounds sounds() { return t.sounds().summary(); }

    // Opens the print window from Print Cards and runs `inside` on it; `inside` must close it.
    void open(const std::function<void(frmPrint&)>& inside)
    {
        // For a dialog of another type PrintWindow records a failure and returns null, and the
        // body is skipped instead of running on a wrong window.
        Dialogs dialogs({[&](QWidget* dialog) {
            if (frmPrint* window = PrintWindow(dialog))
                inside(*window);
        }});
        m().mnuPrintCards->trigger();
        EXPECT_EQ(dialogs.handled(), 1) << "the print window opened";
        EXPECT_EQ(dialogs.unexpected(), 0) << "no other dialog opened";
        // findChild also finds hidden children, so a window that was merely hidden would fail
        // here.
        EXPECT_EQ(m().findChild<frmPrint*>(), nullptr) << "the window is gone after it closed";
    }

    TestProgram t;
};

TEST_F(PrintWindowTest, OpensOverTheMainWindowWithTwoCardsAndTheStripFocused)
{
    // An unusual position, so that the window cannot match it merely by opening at a default
    // place.
    m().move(37, 21);
    open([this](frmPrint& w) {
        EXPECT_EQ(sounds(), Sounds({"ribbit.wav/A"})) << "the click sound, before the window shows";
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.isModal());
        EXPECT_EQ(w.pos(), m().pos());
        EXPECT_EQ(w.size(), QSize(780, 563));
        EXPECT_FALSE(w.windowFlags() & Qt::WindowTitleHint);
        EXPECT_TRUE(w.keyPreview());

        const struct {
            QWidget* control;
            QRect place;  // in the window
        } layout[] = {
            {w.imgCard[1], {4, 8, 385, 481}},    {w.imgCard[2], {392, 8, 385, 481}},
            {w.picCommands, {8, 496, 769, 65}},  {w.cmdPrint, {8 + 104, 496, 105, 49}},
            {w.cmdReset, {8 + 320, 496, 113, 49}}, {w.cmdCancel, {8 + 544, 496, 113, 49}},
        };
        // mapTo carries each control's origin through its parents, so the buttons and the cards
        // are compared in the same window coordinates.
        for (const auto& l : layout) {
            EXPECT_EQ(QRect(l.control->mapTo(&w, QPoint(0, 0)), l.control->size()), l.place)
                << l.control->objectName().toStdString();
            EXPECT_TRUE(l.control->isVisible()) << l.control->objectName().toStdString();
        }
        for (QWidget* hidden : {static_cast<QWidget*>(w.picCard), static_cast<QWidget*>(w.picNumber[1]),
                                static_cast<QWidget*>(w.picNumber[2])})
            EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
        EXPECT_EQ(w.picNumber[1]->size(), QSize(55, 55));
        EXPECT_EQ(w.picNumber[2]->size(), QSize(55, 55));

        EXPECT_TRUE(w.imgCard[1]->hasPicture());
        EXPECT_TRUE(w.imgCard[2]->hasPicture());
        EXPECT_TRUE(w.cmdPrint->isEnabled());

        // The sample points follow from the layout: card 1 ends at x 388 and card 2 starts at 392,
        // so 390 lies between them. The buttons end at y 544, so 550 hits the bare strip.
        const QImage shown = w.windowImage();
        EXPECT_EQ(shown.pixel(2, 2), qRgb(255, 255, 255)) << "the window is white";
        EXPECT_EQ(shown.pixel(390, 300), qRgb(255, 255, 255)) << "white between the cards";
        EXPECT_EQ(shown.pixel(20, 550), qRgb(0xC0, 0xC0, 0xFF)) << "the strip is pale blue";

        // The focus rests on the strip; Tab goes to Print, Reset and Cancel in turn.
        EXPECT_EQ(w.focusWidget(), w.picCommands);
        // The order of this list is the tab order under test, as each Tab goes to whichever
        // control the last one reached.
        for (QWidget* next : {static_cast<QWidget*>(w.cmdPrint), static_cast<QWidget*>(w.cmdReset),
                              static_cast<QWidget*>(w.cmdCancel)}) {
            QTest::keyClick(w.focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(w.focusWidget(), next) << next->objectName().toStdString();
        }
        // Enter on the strip does nothing.
        w.picCommands->setFocus();
        // In a dialog, Enter can press a default button. The window staying open and the unchanged
        // sound log show that none was pressed.
        QTest::keyClick(w.picCommands, Qt::Key_Return);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(sounds(), Sounds({"ribbit.wav/A"}));

        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    });
    // The second sound comes from the click on Cancel.
    EXPECT_EQ(sounds(), Sounds({"ribbit.wav/A", "ribbit.wav/A"}));
}

TEST_F(PrintWindowTest, EveryOpeningShowsANewSheet)
{
    std::vector<std::vector<int>> sheets;
    std::vector<QImage> firstCards;
    for (int opening = 0; opening < 2; ++opening)
        open([&](frmPrint& w) {
            // Numbers and picture are copied out here because the window no longer exists once
            // open returns.
            sheets.push_back(SheetNumbers(w));
            firstCards.push_back(w.imgCard[1]->picture());
            w.cmdCancel_Click();
        });
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_NE(sheets[0], sheets[1]);
    // Comparing the pictures as well catches a new draw that never reached the screen.
    EXPECT_FALSE(firstCards[0] == firstCards[1]);
}

TEST_F(PrintWindowTest, KeysThatCloseDoSoSilentlyEvenOverAFocusedButton)
{
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {"Space", Qt::Key_Space, Qt::NoModifier}, {"C", Qt::Key_C, Qt::NoModifier},
        {"shift C", Qt::Key_C, Qt::ShiftModifier}, {"Esc", Qt::Key_Escape, Qt::NoModifier},
    };
    for (const auto& k : keys) {
        // Each key closes the window, so every pairing of key and focus needs an opening of its
        // own, eight in all.
        for (bool onReset : {false, true}) {
            SCOPED_TRACE(testing::Message() << k.name << (onReset ? " with Reset focused" : " on the strip"));
            open([&](frmPrint& w) {
                t.sounds().clear();
                // Space normally presses a focused button. If the key got through to Reset, the
                // sheet would change and a sound would be logged.
                if (onReset)
                    w.cmdReset->setFocus();
                const std::vector<int> before = SheetNumbers(w);
                QTest::keyClick(w.focusWidget(), k.key, k.modifiers);
                EXPECT_FALSE(w.isVisible());
                EXPECT_EQ(SheetNumbers(w), before) << "the focused button did not see the key";
                // After a failed check the window is closed by hand, so that open can finish and
                // the remaining cases still run.
                if (w.isVisible())
                    w.reject();
            });
            EXPECT_EQ(sounds(), Sounds()) << "no sound";
        }
    }
}

TEST_F(PrintWindowTest, OtherKeysPassToTheFocusedControl)
{
    open([&](frmPrint& w) {
        FakePrinter printer;
        // The window's callback keeps a pointer to this printer, so the printer must live for as
        // long as the window may print. Here it would record an unwanted print.
        printer.attach(w);
        t.sounds().clear();
        w.cmdReset->setFocus();
        for (Qt::Key key : {Qt::Key_X, Qt::Key_Return, Qt::Key_R})
            QTest::keyClick(w.focusWidget(), key);
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(printer.pages.empty());
        // A single entry also shows that R is no shortcut for Reset, since a second reset would
        // add another sound.
        EXPECT_EQ(sounds(), Sounds({"autoplay.wav/A"})) << "Enter pressed the focused Reset, and only that";
        w.cmdCancel_Click();
    });
}

TEST_F(PrintWindowTest, PrintShowsTheCardsOnWhiteWithoutTheStripThenDisablesPrint)
{
    open([&](frmPrint& w) {
        FakePrinter printer;
        printer.attach(w);
        t.sounds().clear();
        // Taken before printing, as the reference for the page. Images of different formats never
        // compare equal, hence the conversion.
        const QImage card1 = w.imgCard[1]->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage card2 = w.imgCard[2]->grab().toImage().convertToFormat(QImage::Format_RGB32);

        QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
        ASSERT_EQ(printer.pages.size(), 1u);
        EXPECT_FALSE(printer.stripShown[0]) << "the strip was hidden while printing";
        // A copy, because later prints append to the vector and could move its elements.
        const QImage page = printer.pages[0];
        ASSERT_EQ(page.size(), QSize(780, 563));
        EXPECT_TRUE(page.copy(4, 8, 385, 481) == card1) << "card 1 on the page";
        EXPECT_TRUE(page.copy(392, 8, 385, 481) == card2) << "card 2 on the page";
        // The cards end at row 488 and the strip would fill rows 496 to 560, so a strip left on
        // the page would show up here.
        for (int y = 490; y < 563; ++y)
            for (int x = 0; x < 780; ++x)
                ASSERT_EQ(page.pixel(x, y), qRgb(255, 255, 255)) << "white below the cards at " << x << "," << y;
        EXPECT_TRUE(w.picCommands->isVisible()) << "the strip is back";
        EXPECT_FALSE(w.cmdPrint->isEnabled());
        EXPECT_EQ(sounds(), Sounds({"select.wav/A"}));

        // P prints the same sheet again, though Print is disabled, whatever the shift state.
        const std::vector<int> sheet = SheetNumbers(w);
        // Disabling a focused button can move the focus, so the receiver is looked up again for
        // each key.
        QTest::keyClick(w.focusWidget(), Qt::Key_P);
        QTest::keyClick(w.focusWidget(), Qt::Key_P, Qt::ShiftModifier);
        ASSERT_EQ(printer.pages.size(), 3u);
        EXPECT_TRUE(printer.pages[1] == page);
        EXPECT_TRUE(printer.pages[2] == page);
        EXPECT_EQ(SheetNumbers(w), sheet);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(sounds(), Sounds({"select.wav/A", "select.wav/A", "select.wav/A"}));

        // Reset makes a new sheet and enables Print again.
        t.sounds().clear();
        // Steers only the coming reset. Card 1 can get 1 again only if the used flags were
        // cleared, whatever the old sheet held; card 2 then starts at 6.
        w.sheet.random = [](int) { return 0; };
        QTest::mouseClick(w.cmdReset, Qt::LeftButton);
        EXPECT_TRUE(w.cmdPrint->isEnabled());
        EXPECT_EQ(w.sheet.Cards[1][1], 1);
        EXPECT_EQ(w.sheet.Cards[2][1], 6);
        EXPECT_EQ(sounds(), Sounds({"autoplay.wav/A"}));
        w.cmdCancel_Click();
    });
}

TEST_F(PrintWindowTest, AFailedPrintLeavesTheWindowAsItWasAndSaysNothing)
{
    open([&](frmPrint& w) {
        FakePrinter printer;
        printer.works = false;
        printer.attach(w);
        t.sounds().clear();
        const std::vector<int> sheet = SheetNumbers(w);
        // Tries both routes to the printer, first the button and then the P key.
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (attempt == 0)
                QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
            else
                QTest::keyClick(w.focusWidget(), Qt::Key_P);
            EXPECT_TRUE(w.isVisible());
            EXPECT_TRUE(w.picCommands->isVisible());
            EXPECT_TRUE(w.cmdPrint->isEnabled());
            // A message box would have taken the place of this window as the active modal one.
            EXPECT_EQ(QApplication::activeModalWidget(), &w) << "no message box";
        }
        // Both attempts reached the printer, so it was the printer's answer that made them fail.
        EXPECT_EQ(printer.pages.size(), 2u);
        EXPECT_EQ(SheetNumbers(w), sheet);
        EXPECT_EQ(sounds(), Sounds());
        w.cmdCancel_Click();
    });
}

TEST_F(PrintWindowTest, WithSoundEffectsOffEveryStepIsSilent)
{
    // Set before opening, so that the click sound of the menu command is covered too.
    p().SoundEffects = false;
    open([&](frmPrint& w) {
        FakePrinter printer;
        printer.attach(w);
        w.cmdPrint_Click();
        w.cmdReset_Click();
        // Shows that the print really ran, so the silence is not that of a step that did nothing.
        EXPECT_EQ(printer.pages.size(), 1u);
        w.cmdCancel_Click();
    });
    EXPECT_EQ(sounds(), Sounds());
}

TEST_F(PrintWindowTest, OpensDuringAutoPlayAndTheDrawsGoOnBehindIt)
{
    m().mnuAutoPlayOn->setChecked(true);
    m().mnuAutoPlayOff->setChecked(false);
    m().cmdStart_Click();
    // These are preconditions: without a running timer and an enabled menu item the rest would
    // prove nothing.
    ASSERT_TRUE(m().Timer1->isActive());
    ASSERT_FALSE(m().cmdStart->isEnabled());
    ASSERT_TRUE(m().mnuPrintCards->isEnabled());
    open([&](frmPrint& w) {
        EXPECT_TRUE(m().Timer1->isActive()) << "opening neither stops nor pauses the run";
        const int calls = p().CallCount;
        // The tick is called directly rather than waited for. The test does not return to the
        // event loop between the two readings, so the count rises by exactly one.
        m().Timer1_Timer();
        EXPECT_EQ(p().CallCount, calls + 1) << "a tick draws behind the window";
        EXPECT_EQ(QApplication::activeModalWidget(), &w);
        EXPECT_TRUE(w.isVisible());
        w.cmdCancel_Click();
    });
    EXPECT_TRUE(m().Timer1->isActive());
    // Ends the run so that the timer is not still active when the fixture is torn down.
    m().cmdStop_Click();
}

}  // namespace
}  // namespace qv
