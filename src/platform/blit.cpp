#include "platform/blit.h"

#include <QImage>
#include <QPoint>
#include <QRect>

namespace qv {
namespace {

constexpr QRgb Opaque = 0xff000000u;

// The 32-bit destination formats whose pixels are plain 0xAARRGGBB words.
bool IsDirect32(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
        || format == QImage::Format_ARGB32_Premultiplied;
}

// Combines rectangle `from` of src into dst at `to`; both rectangles lie inside their images.
void Combine(QImage& dst, const QPoint& to, const QImage& src, const QRect& from, RasterOp op)
{
    for (int y = 0; y < from.height(); ++y) {
        const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(from.y() + y)) + from.x();
        auto* d = reinterpret_cast<QRgb*>(dst.scanLine(to.y() + y)) + to.x();
        if (op == RasterOp::SrcAnd) {
            for (int x = 0; x < from.width(); ++x)
                d[x] = (d[x] & s[x]) | Opaque;
        } else {
            for (int x = 0; x < from.width(); ++x)
                d[x] = d[x] | s[x] | Opaque;
        }
    }
}

}  // namespace

void BitBlt(QImage& dst, const QPoint& at, const QImage& src, const QRect& srcRect, RasterOp op)
{
    if (dst.isNull() || src.isNull())
        return;
    // Clip to the source, moving the destination corner with it, then to the destination.
    QRect from = srcRect.normalized().intersected(src.rect());
    QPoint to = at + (from.topLeft() - srcRect.normalized().topLeft());
    const QRect target = QRect(to, from.size()).intersected(dst.rect());
    if (target.isEmpty())
        return;
    from = QRect(from.topLeft() + (target.topLeft() - to), target.size());
    to = target.topLeft();

    const bool direct = IsDirect32(dst.format());
    if (direct && &src != &dst && (src.format() == QImage::Format_RGB32 || src.format() == QImage::Format_ARGB32)) {
        Combine(dst, to, src, from, op);
        return;
    }
    // A copy of just the part, as 32-bit words, also keeps a blit of an image onto itself exact.
    QImage part = src.copy(from);
    if (part.format() != QImage::Format_RGB32 && part.format() != QImage::Format_ARGB32)
        part = part.convertToFormat(QImage::Format_RGB32);

    if (direct) {
        Combine(dst, to, part, part.rect(), op);
        return;
    }
    const QImage::Format format = dst.format();
    QImage work = dst.convertToFormat(QImage::Format_RGB32);
    Combine(work, to, part, part.rect(), op);
    dst = work.convertToFormat(format);
}

void DrawMaskedSprite(QImage& dst, const QPoint& at, const QImage& sprite, int cellWidth, int cellHeight)
{
    BitBlt(dst, at, sprite, QRect(cellWidth, 0, cellWidth, cellHeight), RasterOp::SrcAnd);
    BitBlt(dst, at, sprite, QRect(0, 0, cellWidth, cellHeight), RasterOp::SrcPaint);
}

}  // namespace qv
