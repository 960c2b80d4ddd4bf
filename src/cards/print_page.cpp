#include "cards/frm_print.h"

#include "core/system_signals.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QScopeGuard>

#include <cups/cups.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qv {

namespace {

const char* const JobTitle = "Quorvane cards";
// How long the print server may be silent at any one step before the print counts as failed.
constexpr int SilenceSeconds = 5;
// How long a stopped talk is given to end once its connection is shut down.
constexpr int WindUpMilliseconds = 500;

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

// The print's talk with the server, on a thread of its own so that the wait for it can end at
// the deadline or at an end signal whatever the server does. The waiting thread and the talking
// thread share it; the last of them to let go of it frees it.
struct Conversation {
    explicit Conversation(QImage page) : image(std::move(page)) {}
    ~Conversation()
    {
        if (done >= 0)
            ::close(done);
    }

    // Gives up on the talk: no further step starts, and the step under way ends at once because
    // its connection is shut down under it.
    void stop()
    {
        const std::lock_guard lock(mutex);
        stopped = true;
        cancelConnect = 1;
        if (http)
            ::shutdown(httpGetFd(http), SHUT_RDWR);
    }
    bool stoppedNow()
    {
        const std::lock_guard lock(mutex);
        return stopped;
    }

    const QImage image;
    const int done = ::eventfd(0, EFD_CLOEXEC);  // readable once the talk has ended
    bool printed = false;                          // read only after `done`

    std::mutex mutex;
    http_t* http = nullptr;  // the connection while the talk holds it open
    bool stopped = false;
    int cancelConnect = 0;  // libcups looks at it while it connects
};

// The resource of the destination's queue on its server, as libcups addresses it.
std::string QueueResource(const cups_dest_t* dest)
{
    char scheme[32], user[256], host[256], resource[1024];
    int port = 0;
    const char* uri = cupsGetOption("printer-uri-supported", dest->num_options, dest->options);
    if (uri && httpSeparateURI(HTTP_URI_CODING_ALL, uri, scheme, sizeof scheme, user, sizeof user, host, sizeof host,
                               &port, resource, sizeof resource) >= HTTP_URI_STATUS_OK)
        return resource;
    return std::string("/printers/") + dest->name;
}

// Whether the server's answer to the document says that it has the document of job `job`.
bool DocumentTaken(http_t* http, const cups_dest_t* dest, int job)
{
    // Read here rather than through cupsFinishDestDocument, which reports the status of the last
    // answer it read when the connection drops before this one.
    ipp_t* answer = cupsGetResponse(http, QueueResource(dest).c_str());
    const bool taken = answer && Succeeded(ippGetStatusCode(answer)) &&
                       ippGetInteger(ippFindAttribute(answer, "job-id", IPP_TAG_INTEGER), 0) == job;
    ippDelete(answer);
    return taken;
}

bool Converse(Conversation& talk)
{
    std::unique_ptr<http_t, HttpClose> http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC,
                                                         cupsEncryption(), 1, SilenceSeconds * 1000,
                                                         &talk.cancelConnect));
    if (!http)
        return false;
    {
        const std::lock_guard lock(talk.mutex);
        if (talk.stopped)
            return false;
        talk.http = http.get();
    }
    const auto release = qScopeGuard([&] {
        const std::lock_guard lock(talk.mutex);
        talk.http = nullptr;
    });
    // A server that stops answering ends the print before the deadline does.
    httpSetTimeout(http.get(), SilenceSeconds, [](http_t*, void*) { return 0; }, nullptr);

    std::unique_ptr<cups_dest_t, DestFree> dest(cupsGetNamedDest(http.get(), nullptr, nullptr));
    if (!dest || talk.stoppedNow())
        return false;
    std::unique_ptr<cups_dinfo_t, DestInfoFree> info(cupsCopyDestInfo(http.get(), dest.get()));
    if (!info || talk.stoppedNow())
        return false;
    const QByteArray pdf = PagePdf(talk.image, DefaultPageLayout(http.get(), dest.get(), info.get()));
    if (pdf.isEmpty() || talk.stoppedNow())
        return false;

    // The server's answer to the new job says whether the printer takes it (a paused queue does).
    int job = 0;
    if (!Succeeded(cupsCreateDestJob(http.get(), dest.get(), info.get(), &job, JobTitle, 0, nullptr)) || job <= 0)
        return false;
    const bool sent =
        !talk.stoppedNow() &&
        cupsStartDestDocument(http.get(), dest.get(), info.get(), job, JobTitle, CUPS_FORMAT_PDF, 0, nullptr, 1) ==
            HTTP_STATUS_CONTINUE &&
        cupsWriteRequestData(http.get(), pdf.constData(), static_cast<size_t>(pdf.size())) == HTTP_STATUS_CONTINUE &&
        DocumentTaken(http.get(), dest.get(), job);
    if (!sent && !talk.stoppedNow())
        cupsCancelDestJob(http.get(), dest.get(), job);
    return sent;
}

// Waits until `talk` has ended or the deadline has passed, and with `onSignal` also until an end
// signal has come; true when the talk ended.
bool WaitForTalk(const Conversation& talk, const QDeadlineTimer& deadline, bool onSignal)
{
    for (;;) {
        pollfd ends[2] = {{talk.done, POLLIN, 0}, {onSignal ? SystemSignals::PendingEndFd() : -1, POLLIN, 0}};
        const qint64 left = deadline.remainingTime();
        const int ready = ::poll(ends, 2, left < 0 ? -1 : static_cast<int>(std::min<qint64>(left, INT_MAX)));
        if (ready < 0 && errno == EINTR)
            continue;
        return ready > 0 && (ends[0].revents & POLLIN) != 0;
    }
}

}  // namespace

bool PrintOnDefaultPrinter(const QImage& image, std::chrono::milliseconds deadline)
{
    if (image.isNull())
        return false;
    const QDeadlineTimer until(deadline);
    auto talk = std::make_shared<Conversation>(image);
    if (talk->done < 0)
        return false;
    std::thread thread([talk] {
        talk->printed = Converse(*talk);
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(talk->done, &one, sizeof one);
    });
    if (WaitForTalk(*talk, until, true)) {
        thread.join();
        return talk->printed;
    }
    // A failure: the talk is stopped, which ends it at once; it is given a moment for that. One
    // that libcups holds further (a reconnection of its own) ends by itself later.
    talk->stop();
    if (WaitForTalk(*talk, QDeadlineTimer(WindUpMilliseconds), false))
        thread.join();
    else
        thread.detach();
    return false;
}

}  // namespace qv
