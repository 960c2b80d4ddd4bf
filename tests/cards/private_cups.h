#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <unistd.h>

namespace qv::test {

// Points this process's CUPS client at `server` ("host:port") and away from every default the
// user or the machine has set. libcups keeps the server it found first, so it is told to look again.
inline void UseCupsServer(const QByteArray& server, const QByteArray& home)
{
    qputenv("CUPS_SERVER", server);
    qputenv("CUPS_SERVERROOT", home);
    qputenv("HOME", home);
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
    cupsSetServer(nullptr);
}

// A CUPS server of the test's own (tests/support/private-cups), with its own port and spool
// folder; it goes when the object goes, or with this process.
class PrivateCups {
public:
    // `printers`: NAME:STATE, STATE accepting, rejecting or paused; '*' before the default's name.
    explicit PrivateCups(const QStringList& printers)
    {
        QProcess start;
        start.start("bash", QStringList{qEnvironmentVariable("QV_PRIVATE_CUPS"), "start", dir_.path(),
                                        QString::number(getpid())} + printers);
        start.waitForFinished(30000);
        missing_ = start.exitCode() == 77;
        port_ = start.readAllStandardOutput().trimmed();
        problem_ = QString::fromLocal8Bit(start.readAllStandardError()).trimmed();
        if (start.exitStatus() != QProcess::NormalExit || start.exitCode() != 0)
            port_.clear();
        if (running())
            UseCupsServer("127.0.0.1:" + port_, QFile::encodeName(dir_.filePath("home")));
    }

    ~PrivateCups()
    {
        QProcess::execute("bash", {qEnvironmentVariable("QV_PRIVATE_CUPS"), "stop", dir_.path()});
    }

    bool running() const { return !port_.isEmpty(); }
    int port() const { return port_.toInt(); }
    // Why the server is not running; for a skip when cupsd is not installed.
    bool cupsdMissing() const { return missing_; }
    std::string problem() const { return problem_.toStdString(); }
    QString outFolder() const { return dir_.filePath("out"); }

    // Waits until the document of the job titled `title` has landed; its path, or "" after `ms`.
    QString waitForJob(const QString& title, int ms = 20000) const
    {
        const QDeadlineTimer deadline(ms);
        do {
            const QStringList files = QDir(outFolder()).entryList({"*-" + title + ".pdf"}, QDir::Files);
            if (!files.isEmpty())
                return QDir(outFolder()).filePath(files.first());
            QThread::msleep(50);
        } while (!deadline.hasExpired());
        return {};
    }

private:
    QTemporaryDir dir_;
    QByteArray port_;
    QString problem_;
    bool missing_ = false;
};

// Sends `operation` (Pause-Printer, Resume-Printer...) for printer `name` to the current server.
inline bool PrinterOperation(ipp_op_t operation, const char* name)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s", name);
    ipp_t* request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/admin/"));
    return cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
}

// The number of jobs on printer `name` not yet done.
inline int ActiveJobs(const char* name)
{
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name, 0, CUPS_WHICHJOBS_ACTIVE);
    cupsFreeJobs(count, jobs);
    return count;
}

// Starts a server for a test, or skips the test when cupsd is not installed.
#define QV_START_PRIVATE_CUPS(server, ...)                                                         \
    PrivateCups server(QStringList{__VA_ARGS__});                                                  \
    if (server.cupsdMissing())                                                                     \
        GTEST_SKIP() << server.problem() << " (scripts/test installs it)";                         \
    ASSERT_TRUE(server.running()) << server.problem()

}  // namespace qv::test
