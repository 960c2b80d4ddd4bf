#pragma once

#include <QPointF>
#include <QRect>

#include <optional>

namespace qv {

// Block sizes of the designer's card: every block is 27 px wide and 27 px high, 28 in row 5.
inline constexpr int SquareBlockWidth = 27;

// Moves x to the left edge of its column (124, 96, 68, 40 or 12, tried from O to B); a value
// outside every column comes back unchanged.
double SnapColumn(double x);

// Moves y to the top edge of its row (161, 131, 101, 71 or 41, tried from row 5 to row 1); a
// value outside every row comes back unchanged.
double SnapRow(double y);

// The block of the card that a mouse-down at `pos` (pixels of the card surface) marks, or
// nothing when the position lies outside the squares (10 < x < 150 and 41 < y < 186, strict).
std::optional<QRect> SquareBlockAt(const QPointF& pos);

}  // namespace qv
