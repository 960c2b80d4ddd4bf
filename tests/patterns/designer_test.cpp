/*
 * Drives the pattern designer as a user would: mouse-downs copy square blocks from a marked card
 * onto a blank one, and OK or Cancel settles whether the main window takes the result. Card
 * surfaces are compared pixel by pixel, sounds as ordered lists. Tests of the card alone construct
 * frmDesigner directly. Those about the hand-over go through open(), which queues actions in a
 * Modals object before it triggers the menu, so that the checks after it see what the main window
 * kept.
 */
#include "core/look.h"
#include "patterns/frm_designer.h"

#include "core/frm_main.h"
#include "core/frm_pictures.h"
#include "core/program.h"
#include "core/widgets.h"
#include "patterns/patterns_support.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace qv {
namespace {

using test::Modals;
using Sounds = std::vector<QString>;

// The colour of the card surface where the 160 x 200 picture does not reach, such as (170, 210) on
// the 177 x 217 surface.
const QColor DarkBlue(0x00, 0x00, 0x80);

// The red of a marked square.
bool IsRed(QRgb c)
{
    // Thresholds allow for shades of red in the artwork. The plain card's (255, 255, 224) fails on
    // green and on blue.
    return qRed(c) > 160 && qGreen(c) < 80 && qBlue(c) < 80;
}

frmDesigner* Designer(QWidget* window)
{
    // A wrong window is a non-fatal failure and gives null, so callers test the result before they
    // use it. The window itself must not be null, because the message reads its name.
    auto* designer = qobject_cast<frmDesigner*>(window);
    EXPECT_NE(designer, nullptr) << "expected the designer, got " << window->objectName().toStdString();
    return designer;
}

// A fully marked card whose every pixel differs from every other, so a copy shows where it
// came from, and a plain blank card.
QImage CodedCard()
{
    // Red holds x and green holds y, and both fit a byte on a card of 160 x 200. The pixel at (20,
    // 50) is (20, 50, 0x55), so a block taken from one pixel further along no longer matches.
    QImage card(160, 200, QImage::Format_RGB32);
    for (int y = 0; y < card.height(); ++y)
        for (int x = 0; x < card.width(); ++x)
            card.setPixel(x, y, qRgb(x, y, 0x55));
    return card;
}

QImage PlainCard()
{
    // Blue is 0xE0 here and 0x55 on the coded card, so no pixel of the two cards is equal and a
    // block that was not copied shows up.
    QImage card(160, 200, QImage::Format_RGB32);
    card.fill(qRgb(0xFF, 0xFF, 0xE0));
    return card;
}

// The card surface as it should be: `base`, with the blocks of `full` copied on.
QImage Expected(const QImage& base, const QImage& full, const std::vector<QRect>& blocks)
{
    // Source and target use the same coordinates, as the picture starts at the surface's top-left
    // corner. QRect's right() and bottom() are the last pixels inside, hence the <=: {12, 41, 27,
    // 27} covers x 12 to 38 and y 41 to 67.
    QImage expected = base.copy();
    for (const QRect& b : blocks)
        for (int y = b.top(); y <= b.bottom(); ++y)
            for (int x = b.left(); x <= b.right(); ++x)
                expected.setPixel(x, y, full.pixel(x, y));
    return expected;
}

class DesignerTest : public test::PatternsFixture {
protected:
    // Opens the designer from the menu and runs the actions on it and on the boxes it opens.
    void open(std::vector<Modals::Action> actions, int expected = -1)
    {
        // Counted before the move below, which leaves the vector without its actions. With
        // `expected` left at -1, every action given has to run.
        const int count = static_cast<int>(actions.size());
        // Has to exist before the trigger: the boxes are worked while trigger() is still running,
        // and the count is read as soon as it returns.
        Modals modals(std::move(actions));
        m().mnuPatternDesign->trigger();
        EXPECT_EQ(modals.handled(), expected < 0 ? count : expected);
        EXPECT_EQ(modals.unexpected(), 0);
    }
    // A designer with the coded cards in place of its artwork.
    static void useCodedCards(frmDesigner& d)
    {
        d.picClear = PlainCard();
        d.picFull = CodedCard();
        // The surface gets the plain card too, so that it already matches picClear before the
        // first mouse-down.
        d.picCard->setPicture(d.picClear);
    }
};

// The steps share one designer, so `blocks` adds up: a new step repeats the blocks of the steps
// before it, and a click that misses repeats them unchanged.
struct MarkCase {
    const char* what;
    Qt::MouseButton button;
    QPoint at;
    std::vector<QRect> blocks;  // the blocks copied so far
};

TEST_F(DesignerTest, AMouseDownCopiesExactlyTheSquaresBlock)
{
    start();
    frmDesigner d(p(), &m());
    useCodedCards(d);
    // A deep copy, taken before any mark, serves as the base of all later comparisons. The surface
    // is 17 pixels wider and higher than the card, and that margin is compared as well.
    const QImage blank = d.picCard->surface().copy();
    ASSERT_EQ(blank.size(), QSize(177, 217));

    // The area that takes a click is not the area that is copied. A click at x 123 lies in the gap
    // after G's block, which ends at 122, yet marks G. Clicks at x 150, y 41 and y 186 mark
    // nothing, although O5's block reaches x 150 and y 188 and B1's starts at y 41.
    const std::vector<MarkCase> steps = {
        {"B1", Qt::LeftButton, {20, 50}, {{12, 41, 27, 27}}},
        {"O5 is 28 high", Qt::LeftButton, {140, 180}, {{12, 41, 27, 27}, {124, 161, 27, 28}}},
        {"right button, centre", Qt::RightButton, {80, 115}, {{12, 41, 27, 27}, {124, 161, 27, 28}, {68, 101, 27, 27}}},
        {"middle button, gap G|O", Qt::MiddleButton, {123, 131},
         {{12, 41, 27, 27}, {124, 161, 27, 28}, {68, 101, 27, 27}, {96, 131, 27, 27}}},
        {"again on B1 changes nothing", Qt::LeftButton, {30, 60},
         {{12, 41, 27, 27}, {124, 161, 27, 28}, {68, 101, 27, 27}, {96, 131, 27, 27}}},
        {"x 10 is outside", Qt::LeftButton, {10, 50},
         {{12, 41, 27, 27}, {124, 161, 27, 28}, {68, 101, 27, 27}, {96, 131, 27, 27}}},
        {"x 150 is outside", Qt::LeftButton, {150, 50},
         {{12, 41, 27, 27}, {124, 161, 27, 28}, {68, 101, 27, 27}, {96, 131, 27, 27}}},
        {"y 41 is outside", Qt::LeftButton, {20, 41},
         {{12, 41, 27, 27}, {124, 161, 27, 28}, {68, 101, 27, 27}, {96, 131, 27, 27}}},
        {"y 186 is outside", Qt::RightButton, {20, 186},
         {{12, 41, 27, 27}, {124, 161, 27, 28}, {68, 101, 27, 27}, {96, 131, 27, 27}}},
    };
    for (const MarkCase& s : steps) {
        // Without this the summary would still hold the sounds of earlier steps. The release is
        // sent before the check, so a sound or a mark made by the release would fail the step too.
        t.sounds().clear();
        QTest::mousePress(d.picCard, s.button, {}, s.at);
        QTest::mouseRelease(d.picCard, s.button, {}, s.at);
        EXPECT_EQ(d.picCard->surface(), Expected(blank, d.picFull, s.blocks)) << s.what;
        EXPECT_EQ(t.sounds().summary(), Sounds({"hit.wav/A"})) << s.what << ": every mouse-down sounds";
    }
}

TEST_F(DesignerTest, MarkingEveryRealSquareGivesTheFullCardInsideTheBlocks)
{
    start();
    frmDesigner d(p(), &m());
    // This test runs on the real artwork, so the two pictures are checked first; a missing one
    // would otherwise show only as a puzzling pixel difference.
    ASSERT_EQ(d.picClear.size(), QSize(160, 200)) << "designer_blank is missing";
    ASSERT_EQ(d.picFull.size(), QSize(160, 200)) << "designer_full is missing";
    const QImage blank = d.picCard->surface().copy();
    EXPECT_EQ(blank.pixel(170, 210), DarkBlue.rgb()) << "the surface's margin";

    // The centre shows its F before it is marked.
    bool dark = false;
    // These are the columns 69 to 93 of the centre block, which spans x 68 to 94 and y 101 to 127.
    // One pixel darker than grey 64 is enough to prove that the letter is there.
    for (int y = 101; y < 128; ++y)
        for (int x = 69; x < 94; ++x)
            dark = dark || qGray(blank.pixel(x, y)) < 64;
    EXPECT_TRUE(dark) << "the F of the centre square";

    // Presses the middle of all 25 squares, B1 at (25, 54) for instance, and collects the blocks
    // to expect. Only the bottom row is 28 high, from y 161 to 188.
    std::vector<QRect> blocks;
    for (int top : {41, 71, 101, 131, 161})
        for (int left : {12, 40, 68, 96, 124}) {
            QTest::mousePress(d.picCard, Qt::LeftButton, {}, QPoint(left + 13, top + 13));
            blocks.emplace_back(left, top, 27, top == 161 ? 28 : 27);
        }
    EXPECT_EQ(d.picCard->surface(), Expected(blank, d.picFull, blocks));
    // The comparison above would also pass if the full card had an F at its centre, so each of
    // these pixels is tested for red on its own.
    for (int y = 101; y < 128; ++y)
        for (int x = 69; x < 94; ++x)
            ASSERT_TRUE(IsRed(d.picCard->surface().pixel(x, y))) << "the F is covered at " << x << ", " << y;
}

TEST_F(DesignerTest, ClearPutsTheBlankCardBackAndKeepsTheName)
{
    start();
    frmDesigner d(p(), &m());
    const QImage blank = d.picCard->surface().copy();
    d.Text1->setText("Kite");
    QTest::mousePress(d.picCard, Qt::LeftButton, {}, QPoint(20, 50));
    QTest::mousePress(d.picCard, Qt::LeftButton, {}, QPoint(80, 115));
    // Proves that the marks did change the card; otherwise the comparison after Clear would pass
    // without Clear having done anything.
    ASSERT_NE(d.picCard->surface(), blank);
    t.sounds().clear();
    QTest::mouseClick(d.cmdClear, Qt::LeftButton);
    EXPECT_EQ(d.picCard->surface(), blank);
    EXPECT_EQ(d.Text1->text(), "Kite");
    EXPECT_EQ(t.sounds().summary(), Sounds({"ribbit.wav/A"}));
}

// The two actions nest: the click on OK inside the first opens the message box, the second answers
// it, and only then does the first go on to check that the designer kept its mark.
TEST_F(DesignerTest, OKWithoutANameWarnsAndKeepsEverything)
{
    start();
    const QImage pattern = m().imgPattern->picture();
    QImage marked;
    QString boxText, boxTitle;
    // Starts as an icon the box must not have, so the NoIcon check passes only if the box was
    // really read.
    QMessageBox::Icon boxIcon = QMessageBox::Warning;
    QMessageBox::StandardButtons boxButtons;
    open({[&](QWidget* window) {
              frmDesigner* d = Designer(window);
              if (!d)
                  return;
              QTest::mousePress(d->picCard, Qt::LeftButton, {}, QPoint(20, 50));
              marked = d->picCard->surface().copy();
              t.sounds().clear();
              QTest::mouseClick(d->cmdOK, Qt::LeftButton);
              EXPECT_TRUE(d->isVisible()) << "the designer stays open";
              EXPECT_EQ(d->picCard->surface(), marked);
              EXPECT_EQ(d->Text1->text(), "");
              EXPECT_TRUE(t.sounds().summary().empty());
              EXPECT_EQ(m().lblPattern->text(), "One Line");
              // The refused OK left the designer open, so the action has to close it for open() to
              // return.
              d->done(QDialog::Rejected);
          },
          [&](QWidget* window) {
              auto* box = qobject_cast<QMessageBox*>(window);
              ASSERT_NE(box, nullptr) << "expected the message box";
              boxText = box->text();
              boxTitle = box->windowTitle();
              boxIcon = box->icon();
              boxButtons = box->standardButtons();
              box->button(QMessageBox::Ok)->click();
          }});
    EXPECT_EQ(boxText, "Enter Name for Pattern !");
    EXPECT_EQ(boxTitle, "Quorvane");
    EXPECT_EQ(boxIcon, QMessageBox::NoIcon);
    EXPECT_EQ(boxButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

// Follows the card on its way: the designer's surface is drawn into Picture1, and what Picture1
// then shows becomes the main window's pattern. The name typed into Text1 goes to lblPattern along
// with it.
TEST_F(DesignerTest, OKHandsTheCardThroughPicture1IntoThePattern)
{
    start();
    QImage card;
    open({[&](QWidget* window) {
        frmDesigner* d = Designer(window);
        if (!d)
            return;
        EXPECT_EQ(Tag(m().imgPattern), "");
        EXPECT_EQ(d->focusWidget(), d->cmdOK);
        QTest::mousePress(d->picCard, Qt::LeftButton, {}, QPoint(20, 50));
        QTest::mousePress(d->picCard, Qt::RightButton, {}, QPoint(140, 180));
        // Copied while the designer is still there, since the comparison happens after open() has
        // returned.
        card = d->picCard->surface().copy();
        QTest::keyClicks(d->Text1, "  ");  // a name of blanks is a name
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
        EXPECT_FALSE(d->isVisible());
    }});
    EXPECT_EQ(m().lblPattern->text(), "  ");
    const QImage shown = m().imgPattern->picture();
    // Picture1's inside is smaller than the 177 x 217 card surface, so 12 pixels are cut off at
    // the right and at the bottom. The 160 x 200 picture survives whole, with 5 pixels of margin.
    ASSERT_EQ(shown.size(), QSize(165, 205)) << "the inside of Picture1 within its frame";
    EXPECT_EQ(shown, m().Picture1->surface());
    EXPECT_EQ(shown, card.copy(0, 0, 165, 205)) << "the card at the top-left corner, cut at the frame";
    EXPECT_TRUE(IsRed(shown.pixel(20, 50))) << "the B1 mark";
    // O5's block starts at y 161 and is 28 high, so 188 is its last row; a height of 27 would
    // leave this pixel unmarked.
    EXPECT_TRUE(IsRed(shown.pixel(130, 188))) << "the O5 mark's bottom row";
    EXPECT_EQ(shown.pixel(164, 204), DarkBlue.rgb()) << "beyond the card";
}

// Three openings in one program. The middle one leaves a mark and a name behind, so the last one
// proves that neither is carried into a new designer, and that its Cancel keeps the name from the
// opening before.
TEST_F(DesignerTest, AnUnmarkedCardIsAcceptedAndEveryOpeningStartsBlank)
{
    start();
    QImage blank;
    open({[&](QWidget* window) {
        frmDesigner* d = Designer(window);
        if (!d)
            return;
        blank = d->picCard->surface().copy();
        QTest::keyClicks(d->Text1, "Nothing");
        d->cmdOK_Click();
    }});
    EXPECT_EQ(m().lblPattern->text(), "Nothing");
    EXPECT_EQ(m().imgPattern->picture(), blank.copy(0, 0, 165, 205));

    open({[&](QWidget* window) {
        frmDesigner* d = Designer(window);
        if (!d)
            return;
        QTest::mousePress(d->picCard, Qt::LeftButton, {}, QPoint(80, 115));
        QTest::keyClicks(d->Text1, "Centre");
        d->cmdOK_Click();
    }});
    open({[&](QWidget* window) {
        frmDesigner* d = Designer(window);
        if (!d)
            return;
        EXPECT_EQ(d->picCard->surface(), blank);
        EXPECT_EQ(d->Text1->text(), "");
        d->cmdCancel_Click();
    }});
    EXPECT_EQ(m().lblPattern->text(), "Centre");
}

TEST_F(DesignerTest, CancelKeepsTheOldPatternAndName)
{
    start();
    const QImage before = m().imgPattern->picture();
    open({[&](QWidget* window) {
        frmDesigner* d = Designer(window);
        if (!d)
            return;
        QTest::mousePress(d->picCard, Qt::LeftButton, {}, QPoint(20, 50));
        QTest::keyClicks(d->Text1, "Lost");
        QTest::mouseClick(d->cmdCancel, Qt::LeftButton);
        EXPECT_FALSE(d->isVisible());
    }});
    // The picture's tag is the designer's answer: empty at the opening, "Cancel" when it was left
    // without a pattern. It stays after the designer closes, so the next opening must reset it.
    EXPECT_EQ(Tag(m().imgPattern), "Cancel");
    EXPECT_EQ(m().imgPattern->picture(), before);
    EXPECT_EQ(m().lblPattern->text(), "One Line");

    // The next opening empties the answer again, so its OK is taken.
    open({[&](QWidget* window) {
        frmDesigner* d = Designer(window);
        if (!d)
            return;
        EXPECT_EQ(Tag(m().imgPattern), "");
        QTest::keyClicks(d->Text1, "Taken");
        d->cmdOK_Click();
    }});
    // Nothing was marked this time, but the blank card already differs from the pattern shown at
    // the start, which is enough to see that OK was accepted.
    EXPECT_NE(m().imgPattern->picture(), before);
    EXPECT_EQ(m().lblPattern->text(), "Taken");
}

TEST_F(DesignerTest, AWindowSystemCloseCountsAsCancel)
{
    start();
    const QImage before = m().imgPattern->picture();
    open({[&](QWidget* window) {
        if (frmDesigner* d = Designer(window)) {
            // Esc has to be tried before close(), as the designer must still be visible to show
            // that the key was ignored.
            QTest::keyClick(d, Qt::Key_Escape);
            EXPECT_TRUE(d->isVisible()) << "Esc closes nothing";
            d->close();
        }
    }});
    EXPECT_EQ(m().imgPattern->picture(), before) << "Picture1's bare surface is not taken";
    EXPECT_EQ(Tag(m().imgPattern), "Cancel");
}

struct SoundCase {
    const char* what;
    bool effects;
    bool ok;  // leave by OK with a name, else by Cancel
    Sounds sounds;
};

TEST_F(DesignerTest, PlaysEffectsOnlyWhenOnButCancelAlways)
{
    // With effects on, the list reads: opening, mark, click outside, Clear, then OK or Cancel.
    // With effects off, Cancel's ribbit is the only sound left. Typing the name adds none.
    const std::vector<SoundCase> cases = {
        {"on, OK", true, true,
         {"ribbit.wav/A", "hit.wav/A", "hit.wav/A", "ribbit.wav/A", "tictictic.wav/A"}},
        {"on, Cancel", true, false, {"ribbit.wav/A", "hit.wav/A", "hit.wav/A", "ribbit.wav/A", "ribbit.wav/A"}},
        {"off, OK", false, true, {}},
        {"off, Cancel", false, false, {"ribbit.wav/A"}},
    };
    for (const SoundCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own program instead of the fixture's, and the settings are written
        // before start() so that it runs with them. Clearing the sounds afterwards leaves out
        // those of the start.
        test::TestProgram fresh;
        fresh.writeSettings(c.effects ? "BeepSwitch=True\r\n" : "BeepSwitch=False\r\n");
        ASSERT_TRUE(fresh.start());
        fresh.sounds().clear();
        Modals modals({[&c](QWidget* window) {
            if (frmDesigner* d = Designer(window)) {
                QTest::mousePress(d->picCard, Qt::LeftButton, {}, QPoint(20, 50));  // a mark
                QTest::mousePress(d->picCard, Qt::LeftButton, {}, QPoint(5, 5));    // outside
                QTest::mouseClick(d->cmdClear, Qt::LeftButton);
                QTest::keyClicks(d->Text1, "Name");
                QTest::mouseClick(c.ok ? d->cmdOK : d->cmdCancel, Qt::LeftButton);
            }
        }});
        fresh.program().MainWindow().mnuPatternDesign->trigger();
        EXPECT_EQ(modals.handled(), 1);
        EXPECT_EQ(fresh.sounds().summary(), c.sounds);
    }
}

TEST_F(DesignerTest, OKGivesStartTheFocusOnlyWhenItIsShown)
{
    for (bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "controls hidden" : "controls shown");
        test::TestProgram fresh;
        fresh.writeSettings(hidden ? "HideButtons=True\r\n" : "HideButtons=False\r\n");
        ASSERT_TRUE(fresh.start());
        frmMain& main = fresh.program().MainWindow();
        ASSERT_EQ(main.cmdStart->isHidden(), hidden);
        // The focus is first put somewhere else, so finding it on cmdStart can only be the work of
        // OK.
        main.HScroll1->setFocus();
        // Straight after OK, before the main window is activated again.
        frmDesigner d(fresh.program(), &main);
        d.Text1->setText("Focus");
        d.cmdOK_Click();
        // One comparison covers both cases: with the controls shown the focus must be on cmdStart,
        // with them hidden it must not be.
        EXPECT_EQ(main.focusWidget() == main.cmdStart, !hidden);
    }
}

}  // namespace
}  // namespace qv
