/*
 * Maps a number to its column letter and to its place on a board of five rows of 15.
 */
#include "core/board.h"

#include "core/program.h"

#include <array>

namespace qv {

namespace {

constexpr std::array<int, 15> PlaceX = {52, 102, 151, 201, 250, 300, 349, 399, 448, 497, 547, 596, 646, 695, 745};
constexpr std::array<int, 5> RowY = {5, 55, 106, 156, 206};

}  // namespace

int LetterIndexOf(int number)
{
    // 15 gives 14 / 15 + 1 = 1, and 16 gives 15 / 15 + 1 = 2.
    return (number - 1) / 15 + 1;
}

QString LetterTextOf(int number)
{
    static const std::array<QString, 5> letters = {"B", " I", "N", "G", "O"};
    return letters[static_cast<size_t>(LetterIndexOf(number) - 1)];
}

void InitBoardPositions(Program& program)
{
    // Number 31 is r = 3, p = 1 and lands at (52, 106).
    for (int r = 1; r <= 5; ++r)
        for (int p = 1; p <= 15; ++p)
            program.BoardPos[static_cast<size_t>(15 * (r - 1) + p)] =
                QPoint(PlaceX[static_cast<size_t>(p - 1)], RowY[static_cast<size_t>(r - 1)]);
}

}  // namespace qv
