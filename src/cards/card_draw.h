#pragma once

#include <QtGlobal>

#include <array>
#include <functional>

namespace qv {

// A card has 25 cells, numbered row by row from the top left; cell 13 is the free centre.
constexpr int CardCells = 25;
constexpr int CentreCell = 13;

// The column (1 = B .. 5 = O) and the row (1..5) of cell k.
constexpr int ColumnOfCell(int k) { return (k - 1) % 5 + 1; }
constexpr int RowOfCell(int k) { return (k - 1) / 5 + 1; }

// The top-left corner of a cell's inner area on the card surface.
struct CellPos {
    qint16 X = 0;
    qint16 Y = 0;
};
using CardPositions = std::array<CellPos, CardCells + 1>;  // cells 1..25

// The cell geometry of the blank print card.
CardPositions CardPositionTable();

// A whole number in 0..bound-1, each equally likely; bound is at least 1.
using RandomBelow = std::function<int(int bound)>;
// The system's generator, bounded without modulo bias.
int SystemRandomBelow(int bound);

// Flags by number 1..75 (index 0 unused): 1 when the number is on the sheet.
using NumberFlags = std::array<qint16, 76>;
// A card's numbers by cell 1..25 (index 0 unused), the hidden centre number included.
using CardNumbers = std::array<int, CardCells + 1>;

// Draws one of the free numbers of column j's range (15 (j - 1) + 1 .. 15 j) and marks it used;
// 0 when the range has no free number left.
int DrawFreeNumber(NumberFlags& used, int column, const RandomBelow& random);

// Draws a card: column by column from B to O, top to bottom within a column, each number
// among those still free on the sheet.
CardNumbers DrawCard(NumberFlags& used, const RandomBelow& random);

// The sheet being made in the print window: the cell geometry, the numbers used on the
// sheet, and the numbers of its two cards.
struct CardSheet {
    CardPositions CardPos{};
    NumberFlags CardUsed{};
    std::array<CardNumbers, 3> Cards{};  // cards 1 and 2
    RandomBelow random = SystemRandomBelow;
};

}  // namespace qv
