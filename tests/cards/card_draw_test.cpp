#include "cards/card_draw.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace qv {
namespace {

TEST(CardPositions, XByColumnAndYByRow)
{
    const CardPositions pos = CardPositionTable();
    const struct {
        int cell;
        int x;
        int y;
    } cases[] = {{1, 31, 95}, {2, 97, 95}, {3, 162, 95}, {4, 228, 95}, {5, 294, 95},
                 {6, 31, 165}, {11, 31, 236}, {13, 162, 236}, {16, 31, 306}, {21, 31, 377}, {25, 294, 377}};
    for (const auto& c : cases) {
        EXPECT_EQ(pos[static_cast<size_t>(c.cell)].X, c.x) << "cell " << c.cell;
        EXPECT_EQ(pos[static_cast<size_t>(c.cell)].Y, c.y) << "cell " << c.cell;
    }
    for (int k = 1; k <= CardCells; ++k) {
        EXPECT_EQ(pos[static_cast<size_t>(k)].X, pos[static_cast<size_t>(ColumnOfCell(k))].X) << k;
        EXPECT_EQ(pos[static_cast<size_t>(k)].Y, pos[static_cast<size_t>(5 * (RowOfCell(k) - 1) + 1)].Y) << k;
    }
}

// Two cards drawn the way a sheet is, from a cleared set of flags.
struct Sheet {
    NumberFlags used{};
    CardNumbers card1{};
    CardNumbers card2{};
};

Sheet DrawSheet(const RandomBelow& random)
{
    Sheet s;
    s.card1 = DrawCard(s.used, random);
    s.card2 = DrawCard(s.used, random);
    return s;
}

TEST(CardSheetRules, HoldOverManySheets)
{
    for (int round = 0; round < 3000; ++round) {
        const Sheet s = DrawSheet(SystemRandomBelow);
        std::set<int> onSheet;
        for (const CardNumbers* card : {&s.card1, &s.card2}) {
            for (int k = 1; k <= CardCells; ++k) {
                const int n = (*card)[static_cast<size_t>(k)];
                const int column = ColumnOfCell(k);
                ASSERT_GE(n, 15 * (column - 1) + 1) << "cell " << k << " round " << round;
                ASSERT_LE(n, 15 * column) << "cell " << k << " round " << round;
                ASSERT_TRUE(onSheet.insert(n).second) << n << " twice on one sheet, round " << round;
            }
        }
        ASSERT_EQ(onSheet.size(), 50u);
        for (int column = 1; column <= 5; ++column) {
            int marked = 0;
            for (int n = 15 * (column - 1) + 1; n <= 15 * column; ++n)
                marked += s.used[static_cast<size_t>(n)];
            ASSERT_EQ(marked, 10) << "column " << column << " round " << round;
        }
        for (int n = 1; n <= 75; ++n)
            ASSERT_EQ(s.used[static_cast<size_t>(n)] == 1, onSheet.count(n) == 1) << n;
        ASSERT_EQ(s.used[0], 0);
    }
}

TEST(CardSheetRules, EveryNumberOfAColumnCanComeUpInEveryCell)
{
    // Over many sheets each cell of card 2 (drawn among the numbers card 1 left free) meets
    // every number of its column: the draw reaches the whole free range.
    std::vector<std::set<int>> seen(CardCells + 1);
    for (int round = 0; round < 3000; ++round) {
        const Sheet s = DrawSheet(SystemRandomBelow);
        for (int k = 1; k <= CardCells; ++k)
            seen[static_cast<size_t>(k)].insert(s.card2[static_cast<size_t>(k)]);
    }
    for (int k = 1; k <= CardCells; ++k)
        EXPECT_EQ(seen[static_cast<size_t>(k)].size(), 15u) << "cell " << k;
}

TEST(CardDraw, PicksAmongTheFreeNumbersInOrderWithTheirCountAsBound)
{
    // A generator that always answers its lowest, or its highest, value: the draw must ask for
    // exactly as many values as there are free numbers and map them onto the free numbers.
    struct Case {
        const char* name;
        bool highest;
        std::vector<int> bColumnCard1;
        std::vector<int> bColumnCard2;
    };
    const Case cases[] = {
        {"lowest", false, {1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}},
        {"highest", true, {15, 14, 13, 12, 11}, {10, 9, 8, 7, 6}},
    };
    for (const Case& c : cases) {
        std::vector<int> bounds;
        const RandomBelow random = [&](int bound) {
            bounds.push_back(bound);
            return c.highest ? bound - 1 : 0;
        };
        const Sheet s = DrawSheet(random);
        std::vector<int> b1, b2;
        for (int k = 1; k <= CardCells; k += 5) {
            b1.push_back(s.card1[static_cast<size_t>(k)]);
            b2.push_back(s.card2[static_cast<size_t>(k)]);
        }
        EXPECT_EQ(b1, c.bColumnCard1) << c.name;
        EXPECT_EQ(b2, c.bColumnCard2) << c.name;
        // The centre of each card takes its place in column N's order: the third N drawn.
        EXPECT_EQ(s.card1[CentreCell], c.highest ? 43 : 33) << c.name;

        // Card 1 asks 15, 14, 13, 12, 11 in each column; card 2 goes on with 10 .. 6.
        std::vector<int> expected;
        for (int card = 0; card < 2; ++card)
            for (int column = 1; column <= 5; ++column)
                for (int r = 0; r < 5; ++r)
                    expected.push_back(15 - 5 * card - r);
        EXPECT_EQ(bounds, expected) << c.name;
    }
}

TEST(CardDraw, AColumnWithNothingFreeGivesNoNumber)
{
    NumberFlags used{};
    for (int n = 16; n <= 30; ++n)
        used[static_cast<size_t>(n)] = 1;
    int asked = 0;
    EXPECT_EQ(DrawFreeNumber(used, 2, [&](int) { return ++asked, 0; }), 0);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(DrawFreeNumber(used, 1, [](int) { return 0; }), 1);
}

}  // namespace
}  // namespace qv
