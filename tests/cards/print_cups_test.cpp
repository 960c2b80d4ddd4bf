#include "cards/frm_print.h"

#include "cards/cards_support.h"
#include "cards/private_cups.h"
#include "cards/stand_in_cups.h"
#include "core/frm_main.h"
#include "core/program.h"
#include "core/system_signals.h"
#include "support/test_program.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QtEndian>
#include <QTest>

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>
#include <thread>

namespace qv {
namespace {

using test::Dialogs;
using test::PrintWindow;
using test::PrivateCups;
using test::StandInCups;
using test::TestProgram;

// The title the program gives its jobs, by which each test finds its own job's document.
const QString JobTitle = "Quorvane cards";

QImage WhitePage()
{
    QImage page(frmPrint::ClientWidth, frmPrint::ClientHeight, QImage::Format_RGB32);
    page.fill(Qt::white);
    return page;
}

// What a test reads of a PDF: its pages and its images, decoded.
struct PdfSummary {
    int pages = 0;
    std::vector<QImage> images;
};

// The image of an image object's dictionary `dict` and stream `data` (JPEG or zlib-packed RGB).
QImage DecodeImage(const QString& dict, const QByteArray& data)
{
    const auto number = [&](const char* key) {
        return QRegularExpression(QString(R"(/%1\s+(\d+))").arg(key)).match(dict).captured(1).toInt();
    };
    const int width = number("Width");
    const int height = number("Height");
    if (dict.contains("/DCTDecode"))
        return QImage::fromData(data, "JPEG");
    if (dict.contains("/FlateDecode")) {
        QByteArray sized(4, '\0');
        qToBigEndian<quint32>(static_cast<quint32>(3 * width * height), sized.data());
        const QByteArray rgb = qUncompress(sized + data);
        if (rgb.size() == 3 * width * height)
            return QImage(reinterpret_cast<const uchar*>(rgb.constData()), width, height, 3 * width,
                          QImage::Format_RGB888)
                .copy();
    }
    return {};
}

PdfSummary ReadPdf(const QString& path)
{
    PdfSummary summary;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return summary;
    const QByteArray bytes = file.readAll();
    const QString text = QString::fromLatin1(bytes);
    summary.pages = static_cast<int>(text.count(QRegularExpression(R"(/Type\s*/Page(?![s\w]))")));
    const QRegularExpression image(R"(<<((?:(?!>>)[\s\S])*?/Subtype\s*/Image[\s\S]*?)>>\s*stream\r?\n)");
    for (auto it = image.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const qsizetype start = match.capturedEnd();
        const qsizetype end = bytes.indexOf("endstream", start);
        summary.images.push_back(DecodeImage(match.captured(1), bytes.mid(start, end - start)));
    }
    return summary;
}

// Whether `printed` shows `shown` at every 20th pixel of `area`, within what JPEG changes.
bool LooksLike(const QImage& printed, const QImage& shown, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); y += 20)
        for (int x = area.left(); x <= area.right(); x += 20) {
            const QColor a = printed.pixelColor(x, y), b = shown.pixelColor(x, y);
            if (std::abs(a.red() - b.red()) > 48 || std::abs(a.green() - b.green()) > 48 ||
                std::abs(a.blue() - b.blue()) > 48)
                return false;
        }
    return true;
}

// Print from the window on the default printer of a server that takes the job: the sheet lands
// as a PDF of one page that holds the window's image at its size on the screen.
TEST(PrintOnCups, AnAcceptedJobLandsAsOnePageHoldingTheSheet)
{
    QV_START_PRIVATE_CUPS(server, "*Office:accepting");
    TestProgram t;
    ASSERT_TRUE(t.start());
    QImage shown;
    bool disabledAfter = false;
    bool stripBack = false;
    Dialogs dialogs({[&](QWidget* dialog) {
        frmPrint* window = PrintWindow(dialog);
        if (!window)
            return;
        t.sounds().clear();
        shown = window->windowImage();
        QTest::keyClick(window->focusWidget(), Qt::Key_P);
        disabledAfter = !window->cmdPrint->isEnabled();
        stripBack = window->picCommands->isVisible();
        window->cmdCancel_Click();
    }});
    t.program().MainWindow().mnuPrintCards->trigger();
    ASSERT_EQ(dialogs.handled(), 1);
    EXPECT_TRUE(disabledAfter) << "the server took the job";
    EXPECT_TRUE(stripBack);
    EXPECT_EQ(t.sounds().summary(), std::vector<QString>({"select.wav/A", "ribbit.wav/A"}));

    const QString pdf = server.waitForJob(JobTitle);
    ASSERT_FALSE(pdf.isEmpty()) << "no document of a job \"" << JobTitle.toStdString() << "\" in "
                                << server.outFolder().toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
    const PdfSummary summary = ReadPdf(pdf);
    EXPECT_EQ(summary.pages, 1);
    ASSERT_EQ(summary.images.size(), 1u);
    const QImage printed = summary.images[0];
    ASSERT_EQ(printed.size(), QSize(frmPrint::ClientWidth, frmPrint::ClientHeight))
        << "one image of the window at its size on the screen";
    EXPECT_TRUE(LooksLike(printed, shown, QRect(0, 0, frmPrint::ClientWidth, 490))) << "the two cards";
    QImage white(printed.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_TRUE(LooksLike(printed, white, QRect(0, 496, frmPrint::ClientWidth, 67))) << "white where the strip is";
}

struct ServerCase {
    const char* what;
    QStringList printers;
    bool printed;
};

void PrintTo(const ServerCase& c, std::ostream* os) { *os << c.what; }

class PrintOnServer : public ::testing::TestWithParam<ServerCase> {};

// Print is a success, with the sound and Print disabled, exactly when the default printer took
// the job; otherwise the window stays as it was, in silence, and nothing is queued anywhere.
TEST_P(PrintOnServer, PrintSucceedsOnlyWhenTheDefaultPrinterTakesTheJob)
{
    const ServerCase& c = GetParam();
    QV_START_PRIVATE_CUPS(server, c.printers);
    EXPECT_EQ(PrintOnDefaultPrinter(WhitePage()), c.printed);

    TestProgram t;
    ASSERT_TRUE(t.start());
    const test::AfterPrint after = test::PrintFreshSheet(t);
    if (c.printed) {
        EXPECT_TRUE(after.stripShown);
        EXPECT_FALSE(after.printEnabled);
        EXPECT_EQ(after.sounds, std::vector<QString>{"select.wav/A"});
        return;
    }
    test::ExpectFailedPrint(after);
    for (const char* name : {"Office", "Spare"})
        EXPECT_EQ(test::ActiveJobs(name), 0) << name;
    EXPECT_TRUE(QDir(server.outFolder()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintOnServer,
    ::testing::Values(ServerCase{"accepting", {"*Office:accepting", "Spare:accepting"}, true},
                      ServerCase{"refusing", {"*Office:rejecting", "Spare:accepting"}, false},
                      ServerCase{"no default printer", {"Office:accepting", "Spare:accepting"}, false}),
    [](const auto& info) {
        QString name = info.param.what;
        return name.replace(' ', '_').toStdString();
    });

// A stopped printer that still accepts jobs keeps the page and prints it once it is resumed.
TEST(PrintOnCups, APausedPrinterQueuesTheJobAndPrintsItOnResume)
{
    QV_START_PRIVATE_CUPS(server, "*Office:paused");
    ASSERT_TRUE(PrintOnDefaultPrinter(WhitePage()));
    EXPECT_EQ(test::ActiveJobs("Office"), 1) << "the job waits in the queue";
    EXPECT_TRUE(QDir(server.outFolder()).isEmpty()) << "nothing printed while paused";
    ASSERT_TRUE(test::PrinterOperation(IPP_OP_RESUME_PRINTER, "Office")) << cupsLastErrorString();
    EXPECT_FALSE(server.waitForJob(JobTitle).isEmpty()) << "the job printed after the resume";
}

// A listening socket on 127.0.0.1 that takes connections and never says a word.
class SilentServer {
public:
    SilentServer()
    {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd_, 16) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
    }
    ~SilentServer()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// Runs `print` off the main thread, so that a print that hangs fails the test instead of stopping
// the suite; whether it printed, or nothing when it did not come back within a minute.
template <class Print>
std::optional<bool> PrintAside(Print print)
{
    auto answer = std::make_shared<std::promise<bool>>();
    std::future<bool> printed = answer->get_future();
    std::thread([answer, print] { answer->set_value(print()); }).detach();
    if (printed.wait_for(std::chrono::minutes(1)) != std::future_status::ready)
        return std::nullopt;
    return printed.get();
}

struct DropCase {
    const char* what;
    StandInCups::Cut cut;
};

void PrintTo(const DropCase& c, std::ostream* os) { *os << c.what; }

class PrintOnDroppedConnection : public ::testing::TestWithParam<DropCase> {};

// The connection to the server drops after the whole document went out and before the server's
// answer to it came: the print failed, the window stays as it was, and the job it made is
// cancelled, so nothing prints.
TEST_P(PrintOnDroppedConnection, IsAFailureAndLeavesNoJob)
{
    QV_START_PRIVATE_CUPS(server, "*Office:accepting");
    StandInCups relay({.upstreamPort = server.port(), .cut = GetParam().cut, .cutAfter = 20000});
    ASSERT_GT(relay.port(), 0);
    QTemporaryDir home;
    test::UseCupsServer(QByteArray::fromStdString(relay.server()), QFile::encodeName(home.path()));

    TestProgram t;
    ASSERT_TRUE(t.start());
    test::ExpectFailedPrint(test::PrintFreshSheet(t));
    EXPECT_EQ(relay.cuts(), 1) << "the document of the sheet is longer than the 20 KB that reached the server";
    EXPECT_EQ(test::ActiveJobs("Office"), 0);
    EXPECT_TRUE(QDir(server.outFolder()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintOnDroppedConnection,
                         ::testing::Values(DropCase{"closed", StandInCups::Cut::Close},
                                           DropCase{"reset", StandInCups::Cut::Reset}),
                         [](const auto& info) { return std::string(info.param.what); });

struct SlowCase {
    const char* what;
    StandInCups::Behaviour behaviour;
    bool relayed;  // to a real server, which would take the job in the end
};

void PrintTo(const SlowCase& c, std::ostream* os) { *os << c.what; }

class PrintPastItsDeadline : public ::testing::TestWithParam<SlowCase> {};

// A server that is never silent for long but never done either (a byte at a time, or every
// answer held back a while) makes the print fail at its deadline, however the silence goes.
TEST_P(PrintPastItsDeadline, IsAFailure)
{
    const SlowCase& c = GetParam();
    std::optional<PrivateCups> real;
    StandInCups::Behaviour behaviour = c.behaviour;
    if (c.relayed) {
        real.emplace(QStringList{"*Office:accepting"});
        if (real->cupsdMissing())
            GTEST_SKIP() << real->problem() << " (scripts/test installs it)";
        ASSERT_TRUE(real->running()) << real->problem();
        behaviour.upstreamPort = real->port();
    }
    StandInCups standIn(behaviour);
    ASSERT_GT(standIn.port(), 0);
    QTemporaryDir home;
    test::UseCupsServer(QByteArray::fromStdString(standIn.server()), QFile::encodeName(home.path()));

    // The answers of the relayed case take longer in all than this, each far less than the
    // silence that fails a print.
    const std::optional<bool> printed =
        PrintAside([] { return PrintOnDefaultPrinter(WhitePage(), std::chrono::milliseconds(300)); });
    ASSERT_TRUE(printed.has_value()) << "the print did not come back within a minute";
    EXPECT_FALSE(*printed);
    EXPECT_GE(standIn.connections(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintPastItsDeadline,
    ::testing::Values(SlowCase{"trickle", {.trickleEvery = std::chrono::milliseconds(100)}, false},
                      SlowCase{"slow_answers", {.answerDelay = std::chrono::milliseconds(150)}, true}),
    [](const auto& info) { return std::string(info.param.what); });

// An end signal that comes while a print waits on a trickling server ends the print at once, as
// a failure, and the program then takes its road to the end.
TEST(PrintOnCups, AnEndSignalDuringAPrintEndsItAndThenTheProgram)
{
    StandInCups trickle({.trickleEvery = std::chrono::milliseconds(100)});
    ASSERT_GT(trickle.port(), 0);
    QTemporaryDir home;
    test::UseCupsServer(QByteArray::fromStdString(trickle.server()), QFile::encodeName(home.path()));
    TestProgram t;
    int ends = 0;
    t.program().EndProgram = [&ends] { ++ends; };
    const SystemSignals watcher(t.program());

    std::thread signaller([&trickle] {
        if (trickle.waitForConnection(std::chrono::minutes(1)))
            ::kill(::getpid(), SIGTERM);
    });
    const bool printed = PrintOnDefaultPrinter(WhitePage(), std::chrono::hours(1));
    signaller.join();
    EXPECT_FALSE(printed);
    EXPECT_EQ(ends, 0) << "nothing runs inside the print";
    QCoreApplication::processEvents();
    EXPECT_EQ(ends, 1);
}

// A server that takes the connection and never answers: the print fails and gives the window
// back, strip shown and Print enabled.
TEST(PrintOnCups, AServerThatNeverAnswersIsAFailureAndGivesTheWindowBack)
{
    SilentServer silent;
    ASSERT_GT(silent.port(), 0);
    QTemporaryDir home;
    test::UseCupsServer("127.0.0.1:" + QByteArray::number(silent.port()), QFile::encodeName(home.path()));

    // Off the main thread first, so that a hang fails this test instead of stopping the suite.
    const std::optional<bool> printed = PrintAside([] { return PrintOnDefaultPrinter(WhitePage()); });
    ASSERT_TRUE(printed.has_value()) << "the print did not come back within a minute";
    EXPECT_FALSE(*printed);

    TestProgram t;
    ASSERT_TRUE(t.start());
    test::ExpectFailedPrint(test::PrintFreshSheet(t));
}

}  // namespace
}  // namespace qv
