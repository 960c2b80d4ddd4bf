#pragma once

class QImage;
class QPoint;
class QRect;

// The rectangle copy between drawing surfaces with the two raster operations
// the program uses, on QImage surfaces, exact to the pixel.
namespace qv {

enum class RasterOp {
    SrcAnd,    // destination AND source
    SrcPaint,  // destination OR source
};

// Copies srcRect of src to dst with its top-left corner at `at`, combining
// each channel of each pixel by `op`. Parts outside either image are skipped.
void BitBlt(QImage& dst, const QPoint& at, const QImage& src, const QRect& srcRect, RasterOp op);

// Draws a masked sprite: the mask cell (cellWidth to the right of the image
// cell) with SrcAnd, then the image cell with SrcPaint, at the same place.
void DrawMaskedSprite(QImage& dst, const QPoint& at, const QImage& sprite, int cellWidth, int cellHeight);

}  // namespace qv
