/*
 * Draws text into an in-memory picture box and judges the result by reading its pixels back,
 * without a reference image. Each test sets up the box with make, calls DrawBanner and then
 * measures the pixels that differ from the back colour or match a palette colour. The box lives
 * for a whole test, so a second DrawBanner meets what the first one left.
 */
#include "core/draw_banner.h"

#include "core/look.h"
#include "core/widgets.h"

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

namespace qv {
namespace {

const QColor DarkBlue(0x00, 0x00, 0x80);

// A payout-sized banner: 361 x 41, dark blue, Arial bold at `points`.
class Banner : public ::testing::Test {
protected:
    void make(double points)
    {
        box.resize(361, 41);
        box.setBackColor(DarkBlue);
        box.setTextFont(PointFont("Arial", points));
    }

    // The smallest rectangle holding every pixel that is not the back colour.
    QRect ink()
    {
        const QImage& img = box.surface();
        // Starts as a null rectangle; uniting it with a pixel gives that pixel, so a blank surface
        // returns an empty rectangle.
        QRect r;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) != DarkBlue)
                    r |= QRect(x, y, 1, 1);
        return r;
    }

    int pixelsOf(const QColor& c)
    {
        const QImage& img = box.surface();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixelColor(x, y) == c;
        return n;
    }

    PictureBox box{nullptr};
};

TEST_F(Banner, PrintsOneLineFromTheTopLeftInThePaletteColour)
{
    make(20);
    DrawBanner(box, 14, "Current Game:  $50");
    const QRect r = ink();
    ASSERT_FALSE(r.isEmpty());
    EXPECT_LE(r.left(), 3);
    EXPECT_LE(r.top(), 12);
    EXPECT_LT(r.right(), 360);
    EXPECT_GT(pixelsOf(PaletteColor(14)), 20);
    EXPECT_EQ(pixelsOf(PaletteColor(15)), 0);
}

TEST_F(Banner, ClearsWhatWasDrawnBefore)
{
    make(20);
    DrawBanner(box, 15, "A rather long banner line of text");
    const int longRight = ink().right();
    DrawBanner(box, 11, "Bo");
    EXPECT_LT(ink().right(), longRight / 4);
    EXPECT_EQ(pixelsOf(PaletteColor(15)), 0);

    DrawBanner(box, 11, "");
    EXPECT_TRUE(ink().isEmpty());
}

TEST_F(Banner, TooLongALineIsCutOffNotWrappedOrScaled)
{
    make(22);
    const QString line(60, QLatin1Char('W'));
    DrawBanner(box, 15, line);
    const QRect r = ink();
    // QRect's right edge is inclusive: 361 columns end at 360, so the ink runs up to the last
    // column and is cut there.
    EXPECT_EQ(r.right(), 360);
    EXPECT_LE(r.bottom(), QFontMetrics(PointFont("Arial", 22)).height());

    make(8);
    DrawBanner(box, 15, "W");
    const int small = ink().height();
    make(22);
    DrawBanner(box, 15, "W");
    // 22 points against 8 is a factor of 2.75, so twice the height leaves room for rounding.
    EXPECT_GT(ink().height(), 2 * small);
}

}  // namespace
}  // namespace qv
