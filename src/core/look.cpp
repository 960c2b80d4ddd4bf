/*
 * Turns colour indexes, point sizes and widget backgrounds into Qt values, keeping no state
 * between calls.
 */
#include "core/look.h"

#include <QPalette>
#include <QString>
#include <QWidget>

#include <array>
#include <cmath>

namespace qv {

QColor PaletteColor(int index)
{
    static constexpr std::array<QRgb, 16> colors = {
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
        0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
    };
    // An index outside 0..15 becomes white, the last entry, instead of reading past the table.
    if (index < 0 || index > 15)
        index = 15;
    return QColor::fromRgb(colors[static_cast<size_t>(index)]);
}

void SetBackColor(QWidget* widget, const QColor& color)
{
    // Without this a plain child widget lets its parent's background show through, whatever its
    // palette holds.
    widget->setAutoFillBackground(true);
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, color);
    widget->setPalette(pal);
}

int PointsToPixels(double points)
{
    // 20 points give 26.67, rounded to 27 pixels.
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

QFont PointFont(const QString& family, double points, bool bold)
{
    QFont font(family);
    font.setPixelSize(PointsToPixels(points));
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

}  // namespace qv
