/*
 * Checks pixel by pixel that numbers are stamped in the right cells of the card picture, and that
 * a made sheet shows the numbers it drew. The fixture clears the card surface and keeps a copy as
 * the blank card, against which later pictures are compared. Two pictures are reduced to a
 * bounding box and pixel counts, which are then held against the inner area of a cell. Expected
 * digits are drawn separately from the stamp, so its placement is tested against an independent
 * picture.
 */
#include "cards/card_draw.h"
#include "cards/frm_print.h"

#include "core/frm_pictures.h"
#include "core/look.h"
#include "core/program.h"
#include "core/widgets.h"
#include "support/test_program.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace qv {
namespace {

using test::TestProgram;

// The inner area of cell k: the white between its grid lines.
QRect CellInner(int k)
{
    // Cells count from 1. Cell 1 at (31, 95) covers x 31 to 88 and y 95 to 157; the next column
    // starts at 97 and the next row at 165, which leaves 8 and 7 pixels for the grid.
    const CellPos p = CardPositionTable()[static_cast<size_t>(k)];
    return {p.X, p.Y, 58, 63};
}

// The pixels where `after` differs from `before`, by their bounding box and count.
struct Ink {
    // Stays null until a pixel differs. QRect::contains answers false for a null rectangle, so a
    // stamp that leaves no mark fails the cell check.
    QRect box;
    int changed = 0;
    int black = 0;
    bool lighter = false;  // a pixel got lighter in some channel
};

Ink Difference(const QImage& before, const QImage& after)
{
    Ink ink;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            const QRgb a = after.pixel(x, y);
            const QRgb b = before.pixel(x, y);
            if (a == b)
                continue;
            ++ink.changed;
            ink.box |= QRect(x, y, 1, 1);
            // The mask drops the alpha byte. Softened digit edges are not pure black, so they
            // count as changed but not as black.
            if ((a & 0xFFFFFF) == 0)
                ++ink.black;
            if (qRed(a) > qRed(b) || qGreen(a) > qGreen(b) || qBlue(a) > qBlue(b))
                ink.lighter = true;
        }
    }
    return ink;
}

// " n" in the stamp's font, black on white, 55 x 55, as the stamp's mask should hold it.
QImage ReferenceMask(int number)
{
    QImage mask(55, 55, QImage::Format_RGB32);
    // A new QImage holds undefined pixels. White has all colour bits set, so it leaves the card
    // unchanged when the mask is ANDed onto it.
    mask.fill(Qt::white);
    const QFont font = PointFont("Arial", 20);
    QPainter p(&mask);
    p.setFont(font);
    p.setPen(Qt::black);
    // drawText takes the baseline as y, so the ascent puts the top of the text line at row 0.
    p.drawText(0, QFontMetrics(font).ascent(), ' ' + QString::number(number));
    return mask;
}

class CardMaking : public ::testing::Test {
protected:
    CardMaking() : window(t.program())
    {
        // The copy must follow the clearing, and it is deep, so later stamps cannot alter it.
        ClearCards(window);
        blank = window.picCard->surface().copy();
    }
    // Wipes the card surface first, so each result holds one number. Anything a test still needs
    // from the surface must be read before this call.
    QImage stamped(int number, int cell)
    {
        ClearCards(window);
        StampCardNumber(window, number, cell);
        return window.picCard->surface().copy();
    }

    // Must stay declared before window: members are built in this order, and the window's
    // constructor takes the program.
    TestProgram t;
    frmPrint window;
    QImage blank;
};

TEST_F(CardMaking, TheCardSurfaceHoldsTheBlankCardOnWhite)
{
    EXPECT_EQ(window.picCard->size(), QSize(385, 481));
    ASSERT_EQ(blank.size(), QSize(381, 477));
    // The art is 375 x 469 on a surface of 381 x 477, which leaves a white margin of 6 pixels on
    // the right and 8 below. The points that follow sample that margin, its corners included.
    const QImage& art = t.program().Pictures().picPrintCard;
    EXPECT_TRUE(blank.copy(0, 0, 375, 469) == art.convertToFormat(blank.format()));
    for (const QPoint at : {QPoint(375, 0), QPoint(380, 476), QPoint(0, 469), QPoint(200, 476)})
        EXPECT_EQ(blank.pixel(at), qRgb(255, 255, 255)) << at.x() << "," << at.y();
    EXPECT_EQ(blank.pixel(60, 120), qRgb(255, 255, 255)) << "a cell is white";
}

TEST_F(CardMaking, AStampIsTheNumberInBlackAtItsPlaceAndNothingElse)
{
    // One-digit numbers sit at X + 15, two-digit ones at X + 5, all at Y + 15.
    const struct {
        int number;
        int cell;
        int dx;
    } cases[] = {{1, 1, 15}, {7, 6, 15}, {9, 21, 15}, {10, 16, 5}, {15, 11, 5}, {42, 13, 5},
                 {31, 3, 5}, {60, 24, 5}, {61, 5, 5}, {75, 25, 5}, {11, 1, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "number " << c.number << " in cell " << c.cell);
        const QImage after = stamped(c.number, c.cell);
        const CellPos p = CardPositionTable()[static_cast<size_t>(c.cell)];

        QImage expected = blank.copy();
        const QImage mask = ReferenceMask(c.number);
        for (int y = 0; y < 55; ++y)
            for (int x = 0; x < 55; ++x) {
                const QPoint at(p.X + c.dx + x, p.Y + 15 + y);
                // For 42 in cell 13 the mask covers x 167 to 221 and y 251 to 305, past the inner
                // cell, which ends at 219 and 298. Its white part must therefore leave the grid
                // lines as they are.
                expected.setPixel(at, (expected.pixel(at) & mask.pixel(x, y)) | 0xFF000000u);
            }
        EXPECT_TRUE(after == expected) << "the card differs from the blank card with the number at (X + "
                                       << c.dx << ", Y + 15)";

        // If the font drew nothing, the comparison above would still hold, so visible ink is
        // demanded separately.
        const Ink ink = Difference(blank, after);
        EXPECT_TRUE(CellInner(c.cell).contains(ink.box)) << "ink outside the cell";
        EXPECT_GT(ink.black, 20) << "the digits are black";
        EXPECT_FALSE(ink.lighter);
    }
}

TEST_F(CardMaking, AOneDigitNumberSitsTenPixelsRightOfATwoDigitOne)
{
    // The 1 of " 1" against the first 1 of " 11", and the same number a row lower.
    const Ink one = Difference(blank, stamped(1, 1));
    const Ink eleven = Difference(blank, stamped(11, 1));
    const Ink oneLower = Difference(blank, stamped(1, 6));
    EXPECT_EQ(one.box.left() - eleven.box.left(), 10);
    EXPECT_EQ(one.box.top(), eleven.box.top());
    EXPECT_EQ(oneLower.box.topLeft() - one.box.topLeft(), QPoint(0, 165 - 95));
    EXPECT_GE(one.box.top(), 95 + 15);
    EXPECT_GE(eleven.box.left(), 31 + 5);
}

TEST_F(CardMaking, EveryNumberFitsEveryCellOfItsColumn)
{
    for (int n = 1; n <= 75; ++n) {
        // Integer division gives 15 numbers to a column: 15 gives 14 / 15 + 1 = 1, and 16 gives 2.
        const int column = (n - 1) / 15 + 1;
        for (int k = column; k <= CardCells; k += 5) {
            const Ink ink = Difference(blank, stamped(n, k));
            ASSERT_TRUE(CellInner(k).contains(ink.box)) << n << " in cell " << k;
            ASSERT_GT(ink.black, 20) << n << " in cell " << k;
        }
    }
}

TEST_F(CardMaking, TheTwoCardsShowTheirOwnNumbersAndTheFreeCentre)
{
    // Must be set before MakeCards draws. Answering 0 takes the lowest free number each time.
    window.sheet.random = [](int) { return 0; };
    ClearCards(window);
    MakeCards(window);

    // The draw is steered: card 1 holds the lowest free numbers, card 2 the next.
    EXPECT_EQ(window.sheet.Cards[1][1], 1);
    EXPECT_EQ(window.sheet.Cards[2][1], 6);
    std::set<int> drawn;
    for (int c = 1; c <= 2; ++c)
        for (int k = 1; k <= CardCells; ++k)
            drawn.insert(window.sheet.Cards[static_cast<size_t>(c)][static_cast<size_t>(k)]);
    // The numbers of the centre cells count as used too, though the cards do not show them.
    for (int n = 1; n <= 75; ++n)
        EXPECT_EQ(window.sheet.CardUsed[static_cast<size_t>(n)] == 1, drawn.count(n) == 1) << n;

    const QImage card1 = window.imgCard[1]->picture();
    const QImage card2 = window.imgCard[2]->picture();
    ASSERT_EQ(card1.size(), QSize(381, 477));
    ASSERT_EQ(card2.size(), QSize(381, 477));
    // Has to come before the loop, where stamped writes on this surface again.
    EXPECT_TRUE(window.picCard->surface() == blank) << "the card surface is blank again after the sheet";

    for (int c = 1; c <= 2; ++c) {
        const QImage& card = c == 1 ? card1 : card2;
        SCOPED_TRACE(testing::Message() << "card " << c);
        for (int k = 1; k <= CardCells; ++k) {
            const QRect cell = CellInner(k);
            if (k == CentreCell) {
                EXPECT_TRUE(card.copy(cell) == blank.copy(cell)) << "the centre shows only the F";
                continue;
            }
            const int n = window.sheet.Cards[static_cast<size_t>(c)][static_cast<size_t>(k)];
            EXPECT_TRUE(card.copy(cell) == stamped(n, k).copy(cell)) << "cell " << k << " shows " << n << " alone";
        }
        // Everything outside the cells is the blank card: header, grid lines, border, margin.
        QImage outside = card.copy();
        // Painting the cells red in both pictures hides their contents, so a remaining difference
        // lies outside them.
        QImage blankOutside = blank.copy();
        QPainter po(&outside);
        QPainter pb(&blankOutside);
        for (int k = 1; k <= CardCells; ++k) {
            po.fillRect(CellInner(k), Qt::red);
            pb.fillRect(CellInner(k), Qt::red);
        }
        po.end();
        pb.end();
        EXPECT_TRUE(outside == blankOutside) << "outside the cells";
    }
}

}  // namespace
}  // namespace qv
