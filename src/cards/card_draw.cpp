/*
 * Draws the numbers of a bingo card and gives the position of each cell. DrawCard fills the card
 * column by column through DrawFreeNumber, which marks each number in `used`, so cards drawn with
 * the same flags share no number.
 */
#include "cards/card_draw.h"

#include <QRandomGenerator>

namespace qv {

CardPositions CardPositionTable()
{
    static constexpr std::array<qint16, 5> columnX = {31, 97, 162, 228, 294};
    static constexpr std::array<qint16, 5> rowY = {95, 165, 236, 306, 377};
    CardPositions pos{};
    for (int k = 1; k <= CardCells; ++k)
        pos[static_cast<size_t>(k)] = {columnX[static_cast<size_t>(ColumnOfCell(k) - 1)],
                                       rowY[static_cast<size_t>(RowOfCell(k) - 1)]};
    return pos;
}

int SystemRandomBelow(int bound)
{
    return static_cast<int>(QRandomGenerator::system()->bounded(static_cast<quint32>(bound)));
}

// Column 2 draws from 16 to 30. Choosing from a list of the free numbers needs one random call and
// no retries; `random` must return 0 to count - 1. A column with nothing left gives 0.
int DrawFreeNumber(NumberFlags& used, int column, const RandomBelow& random)
{
    const int lo = 15 * (column - 1) + 1;
    std::array<int, 15> free{};
    int count = 0;
    for (int n = lo; n < lo + 15; ++n)
        if (used[static_cast<size_t>(n)] == 0)
            free[static_cast<size_t>(count++)] = n;
    if (count == 0)
        return 0;
    const int n = free[static_cast<size_t>(random(count))];
    used[static_cast<size_t>(n)] = 1;
    return n;
}

CardNumbers DrawCard(NumberFlags& used, const RandomBelow& random)
{
    CardNumbers card{};
    // Cells run row by row, so column 2 fills cells 2, 7, 12 and so on.
    for (int column = 1; column <= 5; ++column)
        for (int k = column; k <= CardCells; k += 5)
            card[static_cast<size_t>(k)] = DrawFreeNumber(used, column, random);
    return card;
}

}  // namespace qv
