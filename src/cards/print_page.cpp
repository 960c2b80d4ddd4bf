#include "cards/frm_print.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cups/cups.h>

#include <memory>

namespace qv {

namespace {

const char* const JobTitle = "Quorvane cards";
// How long the print server may take over any one answer before the print counts as failed.
constexpr int AnswerSeconds = 5;

struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};
struct DestFree {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct DestInfoFree {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};

bool Succeeded(ipp_status_t status)
{
    return status <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

// The printer's default paper less the edges it cannot print on; A4 to the edges when it does not say.
QPageLayout DefaultPageLayout(http_t* http, cups_dest_t* dest, cups_dinfo_t* info)
{
    cups_size_t size{};
    if (cupsGetDestMediaDefault(http, dest, info, 0, &size) && size.width > 0 && size.length > 0) {
        const auto mm = [](int hundredths) { return hundredths / 100.0; };
        return QPageLayout(QPageSize(QSizeF(mm(size.width), mm(size.length)), QPageSize::Millimeter),
                           QPageLayout::Portrait, QMarginsF(mm(size.left), mm(size.top), mm(size.right), mm(size.bottom)),
                           QPageLayout::Millimeter);
    }
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
}

// `image` as a one-page PDF: at its size on the screen (96 dots per inch) where that fits the
// printable area, else shrunk to fit it, keeping its proportions; centred across the top.
QByteArray PagePdf(const QImage& image, const QPageLayout& layout)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(JobTitle);
        writer.setCreator("Quorvane");
        writer.setResolution(96);
        writer.setPageLayout(layout);
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        const QRect area = writer.pageLayout().paintRectPixels(writer.resolution());
        const QSizeF natural(image.size());
        const QSizeF fitted = natural.width() <= area.width() && natural.height() <= area.height()
            ? natural
            : natural.scaled(QSizeF(area.size()), Qt::KeepAspectRatio);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(QPointF((area.width() - fitted.width()) / 2.0, 0.0), fitted), image);
        if (!painter.end())
            return {};
    }
    return pdf;
}

}  // namespace

bool PrintOnDefaultPrinter(const QImage& image)
{
    if (image.isNull())
        return false;
    std::unique_ptr<http_t, HttpClose> http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC,
                                                         cupsEncryption(), 1, AnswerSeconds * 1000, nullptr));
    if (!http)
        return false;
    // A server that stops answering ends the print instead of holding the window.
    httpSetTimeout(http.get(), AnswerSeconds, [](http_t*, void*) { return 0; }, nullptr);

    std::unique_ptr<cups_dest_t, DestFree> dest(cupsGetNamedDest(http.get(), nullptr, nullptr));
    if (!dest)
        return false;
    std::unique_ptr<cups_dinfo_t, DestInfoFree> info(cupsCopyDestInfo(http.get(), dest.get()));
    if (!info)
        return false;
    const QByteArray pdf = PagePdf(image, DefaultPageLayout(http.get(), dest.get(), info.get()));
    if (pdf.isEmpty())
        return false;

    // The server's answer to the new job says whether the printer takes it (a paused queue does).
    int job = 0;
    if (!Succeeded(cupsCreateDestJob(http.get(), dest.get(), info.get(), &job, JobTitle, 0, nullptr)) || job <= 0)
        return false;
    const bool sent =
        cupsStartDestDocument(http.get(), dest.get(), info.get(), job, JobTitle, CUPS_FORMAT_PDF, 0, nullptr, 1) ==
            HTTP_STATUS_CONTINUE &&
        cupsWriteRequestData(http.get(), pdf.constData(), static_cast<size_t>(pdf.size())) == HTTP_STATUS_CONTINUE &&
        Succeeded(cupsFinishDestDocument(http.get(), dest.get(), info.get()));
    if (!sent)
        cupsCancelDestJob(http.get(), dest.get(), job);
    return sent;
}

}  // namespace qv
