#include "cards/frm_print.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace qv {

bool PrintOnDefaultPrinter(const QImage& image)
{
    return PrintOnPrinter(QPrinterInfo::defaultPrinter(), image);
}

bool PrintOnPrinter(const QPrinterInfo& info, const QImage& image)
{
    if (image.isNull() || info.isNull() || info.state() == QPrinter::Error || info.state() == QPrinter::Aborted)
        return false;

    QPrinter printer(info, QPrinter::HighResolution);
    if (!printer.isValid())
        return false;
    printer.setDocName("Quorvane cards");

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // At its size on the screen (96 dots per inch) where that fits the printable area, else
    // shrunk to fit it, keeping its proportions; centred across the top of the page.
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    const QSizeF natural = QSizeF(image.size()) * (printer.resolution() / 96.0);
    const QSizeF fitted = natural.width() <= area.width() && natural.height() <= area.height()
        ? natural
        : natural.scaled(QSizeF(area.size()), Qt::KeepAspectRatio);
    const QRectF target(QPointF((area.width() - fitted.width()) / 2.0, 0.0), fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    if (!painter.end())
        return false;
    return printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

}  // namespace qv
