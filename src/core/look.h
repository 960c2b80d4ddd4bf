#pragma once

#include <QColor>
#include <QFont>

class QString;
class QWidget;

namespace qv {

// The program's own colours: the dark blue of its windows and buttons, the dark red of its messages.
inline const QColor DarkBlue(0x00, 0x00, 0x80);
inline const QColor DarkRed(0xC0, 0x00, 0x00);

// The 16 colours of a Colour index (0..15).
QColor PaletteColor(int index);

// Fills a widget's background with `color`.
void SetBackColor(QWidget* widget, const QColor& color);

// Pixel size of a font given in points, at 96 dots per inch.
int PointsToPixels(double points);

// A font of the given family, bold or not, at a size given in points.
QFont PointFont(const QString& family, double points, bool bold = true);

}  // namespace qv
