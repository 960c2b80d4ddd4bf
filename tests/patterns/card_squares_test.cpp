/*
 * Checks SquareBlockAt, which turns a position on the card into the rectangle of the square to
 * mark, or into nothing outside the squares. A table lists positions at the edges, in the gaps and
 * between whole pixels, each with the block expected, and one loop runs them all.
 */
#include "patterns/card_squares.h"

#include <QPointF>
#include <QRect>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

// GoogleTest finds this by the namespace of its argument, and QRect is global, so it has to stand
// outside qv to be used in failure messages.
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << "(" << r.x() << ", " << r.y() << ") " << r.width() << " x " << r.height();
}

namespace qv {
namespace {

struct SquareCase {
    const char* what;
    QPointF pos;
    std::optional<QRect> block;
};

QRect Block(int left, int top)
{
    // The bottom row is one pixel taller: it covers y 161 to 188, while the top row covers 41 to
    // 67.
    return QRect(left, top, 27, top == 161 ? 28 : 27);
}

TEST(SquareAt, MapsEveryPositionOfTheCardToOneBlockOrNone)
{
    // In whole pixels the columns take x 11-38, 39-67, 68-95, 96-123 and 124-149, and the rows y
    // 42-70, 71-100, 101-130, 131-160 and 161-185. These ranges are not the blocks themselves: x
    // 11 marks a block that begins at 12, and y 41 is outside although the first block begins
    // there. The outer limits are exclusive, so 10 misses while 10.1 hits.
    const std::vector<SquareCase> cases = {
        {"inside B1", {20, 50}, Block(12, 41)},
        {"inside O5, the taller row", {140, 180}, Block(124, 161)},
        {"centre square", {80, 115}, Block(68, 101)},
        {"first column pixel", {11, 50}, Block(12, 41)},
        {"left edge of B's block", {12, 50}, Block(12, 41)},
        {"right edge of B's block", {38, 50}, Block(12, 41)},
        {"gap B|I goes right", {39, 50}, Block(40, 41)},
        {"gap I|N goes left", {67, 50}, Block(40, 41)},
        {"left edge of N", {68, 50}, Block(68, 41)},
        {"gap N|G goes left", {95, 50}, Block(68, 41)},
        {"left edge of G", {96, 50}, Block(96, 41)},
        {"gap G|O goes left", {123, 50}, Block(96, 41)},
        {"left edge of O", {124, 50}, Block(124, 41)},
        {"last column pixel", {149, 50}, Block(124, 41)},
        {"first row pixel", {20, 42}, Block(12, 41)},
        {"gap 1|2 goes up", {20, 70}, Block(12, 41)},
        {"top of row 2", {20, 71}, Block(12, 71)},
        {"gap 2|3 goes up", {20, 100}, Block(12, 71)},
        {"top of row 3", {20, 101}, Block(12, 101)},
        {"height 130 is row 3", {20, 130}, Block(12, 101)},
        {"height 131 is row 4", {20, 131}, Block(12, 131)},
        {"height 160 is row 4", {20, 160}, Block(12, 131)},
        {"height 161 is row 5", {20, 161}, Block(12, 161)},
        {"last row pixel", {20, 185}, Block(12, 161)},
        // Between whole pixels two ranges overlap; the earlier test wins.
        {"between pixels, overlap I|B and 2|1", {38.5, 70.5}, Block(40, 71)},
        {"between pixels, overlap O|G and 5|4", {123.5, 160.5}, Block(124, 161)},
        {"between pixels, near the far corner", {149.9, 185.9}, Block(124, 161)},
        {"between pixels, near the near corner", {10.1, 41.1}, Block(12, 41)},
        {"x 10 is outside", {10, 50}, std::nullopt},
        {"x 150 is outside", {150, 50}, std::nullopt},
        {"y 41 is outside", {20, 41}, std::nullopt},
        {"y 186 is outside", {20, 186}, std::nullopt},
        {"the header row", {80, 20}, std::nullopt},
        {"the card's blue margin", {170, 210}, std::nullopt},
        {"origin", {0, 0}, std::nullopt},
        {"negative", {-20, 50}, std::nullopt},
    };
    // A failed case does not stop the loop, and its text says which position went wrong.
    for (const SquareCase& c : cases)
        EXPECT_EQ(SquareBlockAt(c.pos), c.block) << c.what;
}

}  // namespace
}  // namespace qv
