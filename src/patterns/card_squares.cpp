#include "patterns/card_squares.h"

#include <array>

namespace qv {

namespace {

// One snapping test: a value strictly between low and high becomes edge.
struct Snap {
    double low;
    double high;
    int edge;
};

constexpr std::array<Snap, 5> ColumnSnaps = {{
    {123, 150, 124},
    {95, 124, 96},
    {67, 96, 68},
    {38, 68, 40},
    {10, 39, 12},
}};

constexpr std::array<Snap, 5> RowSnaps = {{
    {160, 186, 161},
    {130, 161, 131},
    {100, 131, 101},
    {70, 101, 71},
    {40, 71, 41},
}};

// The tests run in order, each on the value the tests before it left.
double Snapped(double v, const std::array<Snap, 5>& snaps)
{
    for (const Snap& s : snaps)
        if (s.low < v && v < s.high)
            v = s.edge;
    return v;
}

}  // namespace

double SnapColumn(double x)
{
    return Snapped(x, ColumnSnaps);
}

double SnapRow(double y)
{
    return Snapped(y, RowSnaps);
}

std::optional<QRect> SquareBlockAt(const QPointF& pos)
{
    const double x = pos.x();
    const double y = pos.y();
    if (!(10 < x && x < 150 && 41 < y && y < 186))
        return std::nullopt;
    const int left = static_cast<int>(SnapColumn(x));
    const int top = static_cast<int>(SnapRow(y));
    return QRect(left, top, SquareBlockWidth, top > 160 ? 28 : 27);
}

}  // namespace qv
