/*
 * Checks the sprite and block copy functions pixel by pixel on small images in memory.
 * `PlusSprite` builds a figure with its mask beside it, and the sprite test works out each
 * expected pixel from `InFigure` and the position drawn at. The `BitBlt` tests then cover the bit
 * operations, the choice of source rectangle, clipping and an image copied onto itself.
 */
#include "platform/blit.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <gtest/gtest.h>

namespace qv {
namespace {

// The bits of these two colours overlap in part. Painting the figure with a bare OR, without
// masking first, would give 0xfff3e6dc, which the sprite test does not accept.
constexpr QRgb Background = 0xff3366ccu;
constexpr QRgb Figure = 0xffe0a010u;
constexpr QRgb Black = 0xff000000u;
constexpr QRgb White = 0xffffffffu;
constexpr int Cell = 3;

// A plus sign in a 3 x 3 cell.
bool InFigure(int x, int y)
{
    return x == 1 || y == 1;
}

// Image cell: the figure on black; mask cell to its right: white around the figure.
QImage PlusSprite(QRgb maskFigure)
{
    // Two cells wide: the mask for the figure's column x is at column 3 + x.
    QImage sprite(2 * Cell, Cell, QImage::Format_RGB32);
    for (int y = 0; y < Cell; ++y) {
        for (int x = 0; x < Cell; ++x) {
            sprite.setPixel(x, y, InFigure(x, y) ? Figure : Black);
            sprite.setPixel(Cell + x, y, InFigure(x, y) ? maskFigure : White);
        }
    }
    return sprite;
}

struct SpriteCase {
    const char* name;
    // The mask's colour over the figure. Masking by AND and painting by OR gives the figure for
    // both colours used: black clears the background b first, and with the figure's own colour f,
    // (b & f) | f is still f.
    QRgb maskFigure;
    QImage::Format format;
    QPoint at;
};

TEST(MaskedSprite, PaintsTheFigureExactlyAndLeavesTheBackground)
{
    const SpriteCase cases[] = {
        {"black mask, inside", Black, QImage::Format_RGB32, {2, 1}},
        {"mask in the figure's colour", Figure, QImage::Format_RGB32, {2, 1}},
        {"source with alpha", Black, QImage::Format_ARGB32, {4, 2}},
        {"palette source", Black, QImage::Format_Indexed8, {0, 0}},
        {"clipped at the top left", Black, QImage::Format_RGB32, {-1, -2}},
        {"clipped at the bottom right", Figure, QImage::Format_RGB32, {6, 4}},
        {"wholly outside", Black, QImage::Format_RGB32, {20, 20}},
    };
    for (const SpriteCase& c : cases) {
        QImage dst(8, 6, QImage::Format_RGB32);
        dst.fill(Background);
        // Dithering could scatter other colours over the sprite when it is reduced to a palette,
        // and the exact comparison below would fail.
        const QImage sprite = PlusSprite(c.maskFigure).convertToFormat(c.format, Qt::AvoidDither);

        DrawMaskedSprite(dst, c.at, sprite, Cell, Cell);

        ASSERT_EQ(dst.format(), QImage::Format_RGB32) << c.name;
        for (int y = 0; y < dst.height(); ++y) {
            for (int x = 0; x < dst.width(); ++x) {
                // Position within the cell. Drawn at (-1, -2), the corner pixel (0, 0) of the
                // target shows cell pixel (1, 2), which is part of the figure.
                const int cx = x - c.at.x();
                const int cy = y - c.at.y();
                const bool inCell = cx >= 0 && cx < Cell && cy >= 0 && cy < Cell;
                const QRgb expected = inCell && InFigure(cx, cy) ? Figure : Background;
                ASSERT_EQ(dst.pixel(x, y), expected) << c.name << " at " << x << "," << y;
            }
        }
    }
}

struct OpCase {
    RasterOp op;
    QRgb dst;
    QRgb src;
    QRgb expected;
};

// Worked for the first case: f0 & 0f is 00, f0 & f0 is f0, f0 & 0f is 00, giving 00f000. The last
// two cases use the neutral sources, white for AND and black for OR, which leave the target as it
// was.
TEST(BitBlt, CombinesEachChannelBitByBitAndKeepsAlphaOpaque)
{
    const OpCase cases[] = {
        {RasterOp::SrcAnd, 0xfff0f0f0u, 0xff0ff00fu, 0xff00f000u},
        {RasterOp::SrcPaint, 0xfff0f0f0u, 0xff0ff00fu, 0xfffff0ffu},
        {RasterOp::SrcPaint, 0xff102030u, 0xff010203u, 0xff112233u},
        {RasterOp::SrcAnd, 0xff123456u, 0xffffffffu, 0xff123456u},
        {RasterOp::SrcPaint, 0xff123456u, 0xff000000u, 0xff123456u},
    };
    for (const OpCase& c : cases) {
        QImage dst(2, 2, QImage::Format_RGB32);
        dst.fill(c.dst);
        QImage src(1, 1, QImage::Format_RGB32);
        src.fill(c.src);
        BitBlt(dst, {1, 1}, src, src.rect(), c.op);
        EXPECT_EQ(dst.pixel(1, 1), c.expected) << std::hex << c.dst << " " << c.src;
        EXPECT_EQ(dst.pixel(0, 0), c.dst);
        EXPECT_EQ(qAlpha(dst.pixel(1, 1)), 255);
    }
}

TEST(BitBlt, CopiesOnlyTheSourceRectangle)
{
    QImage src(4, 4, QImage::Format_RGB32);
    src.fill(Black);
    src.setPixel(2, 1, Figure);
    QImage dst(4, 4, QImage::Format_RGB32);
    dst.fill(Background);
    // Source pixel (2, 1) has to land on (0, 0). Target pixel (2, 1) is checked as well, in case
    // the source position is used for the target.
    BitBlt(dst, {0, 0}, src, QRect(2, 1, 1, 1), RasterOp::SrcPaint);
    EXPECT_EQ(dst.pixel(0, 0), Background | Figure);
    EXPECT_EQ(dst.pixel(1, 0), Background);
    EXPECT_EQ(dst.pixel(2, 1), Background);
}

TEST(BitBlt, SourceRectangleBeyondTheSourceIsClipped)
{
    QImage src(2, 2, QImage::Format_RGB32);
    src.fill(Figure);
    QImage dst(4, 4, QImage::Format_RGB32);
    dst.fill(Black);
    // Only source pixels (0, 0) to (1, 1) exist. Pixel (0, 0) lies one step inside the rectangle's
    // corner, so it lands on (2, 2), not (1, 1): clipping moves the target along.
    BitBlt(dst, {1, 1}, src, QRect(-1, -1, 4, 4), RasterOp::SrcPaint);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(dst.pixel(x, y), (x == 2 || x == 3) && (y == 2 || y == 3) ? Figure : Black) << x << "," << y;
}

TEST(BitBlt, ImageOntoItselfUsesTheSourceAsItWasBefore)
{
    QImage img(4, 1, QImage::Format_RGB32);
    const QRgb blues[] = {1, 2, 4, 8};
    for (int x = 0; x < 4; ++x)
        img.setPixel(x, 0, Black | blues[x]);
    // Each pixel is combined with its left neighbour's old value: 2|1 = 3, 4|2 = 6, 8|4 = 12.
    // Reading pixels already written would give 3, 7, 15 instead.
    BitBlt(img, {1, 0}, img, QRect(0, 0, 3, 1), RasterOp::SrcPaint);
    const QRgb expected[] = {1, 3, 6, 12};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(img.pixel(x, 0), Black | expected[x]) << x;
}

}  // namespace
}  // namespace qv
