/*
 * Prints through the machine's own CUPS to a cups-pdf printer and checks the file that comes out.
 * The fixture skips the tests unless the default printer is of that kind, then works out the
 * folder where the files appear. The main test lists that folder, prints from the window and waits
 * for a file that was not there before, so the list must be taken before the print. The other test
 * hands a page straight to a stopped printer, without a window.
 */
#include "cards/frm_print.h"

#include "cards/cards_support.h"
#include "core/frm_main.h"
#include "core/program.h"
#include "support/test_program.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

namespace qv {
namespace {

using test::Dialogs;
using test::PrintWindow;
using test::TestProgram;

// The folder where cups-pdf puts this user's jobs: the Out setting of its configuration.
QString CupsPdfFolder()
{
    // The lookup gives null when the user has no account entry; the home folder then comes from Qt
    // and the name stays empty.
    const passwd* user = getpwuid(geteuid());
    const QString home = user ? QString::fromLocal8Bit(user->pw_dir) : QDir::homePath();
    const QString name = user ? QString::fromLocal8Bit(user->pw_name) : QString();
    // Used as it stands when the configuration cannot be read or has no Out line.
    QString out = "/var/spool/cups-pdf/${USER}";
    QFile conf("/etc/cups/cups-pdf.conf");
    if (conf.open(QIODevice::ReadOnly)) {
        for (const QByteArray& raw : conf.readAll().split('\n')) {
            const QString line = QString::fromLocal8Bit(raw).trimmed();
            // The separator is part of the test, so a longer setting name that begins with Out
            // does not match, nor does a line commented out with #. If several lines match, the
            // last one counts.
            if (line.startsWith("Out ") || line.startsWith("Out\t"))
                out = line.mid(4).trimmed();
        }
    }
    // Done last, so that the placeholders are filled in for the default as well as for a
    // configured path: ${HOME}/PDF becomes the PDF folder in the user's home.
    return out.replace("${HOME}", home).replace("${USER}", name);
}

// Gives bare file names, not paths. A folder that does not exist gives an empty set.
QSet<QString> PdfFiles(const QString& folder)
{
    const QStringList files = QDir(folder).entryList({"*.pdf"}, QDir::Files);
    return {files.begin(), files.end()};
}

// Waits, handling events, until cups-pdf has finished a new PDF in `folder`; its path or "".
QString WaitForNewPdf(const QString& folder, const QSet<QString>& before)
{
    QString found;
    QEventLoop loop;
    QTimer poll;
    const QDeadlineTimer deadline(60000);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (const QString& name : PdfFiles(folder) - before) {
            QFile f(folder + '/' + name);
            // A PDF ends with %%EOF, so a file still being written is passed over and looked at
            // again at the next tick. Trimming allows for a line break after the marker.
            if (f.open(QIODevice::ReadOnly) && f.readAll().trimmed().endsWith("%%EOF")) {
                found = f.fileName();
                loop.quit();
                return;
            }
        }
        // Checked after the search, so a file that is finished by the last tick is still found.
        if (deadline.hasExpired())
            loop.quit();
    });
    poll.start(100);
    loop.exec();
    return found;
}

class PrintToPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
        // A skip in SetUp returns at once and the test body does not run. The null check comes
        // first because the next one reads the printer's model.
        if (printer.isNull())
            GTEST_SKIP() << "No CUPS server or default printer is reachable; scripts/print-test-setup starts "
                            "one with a cups-pdf printer as the default.";
        if (!printer.makeAndModel().contains("CUPS-PDF", Qt::CaseInsensitive))
            GTEST_SKIP() << "The default printer " << printer.printerName().toStdString()
                         << " is not a cups-pdf printer; these tests print only to cups-pdf.";
        folder = CupsPdfFolder();
        QDir().mkpath(folder);
    }

    QString folder;
};

TEST_F(PrintToPdf, PrintPutsTheSheetOnOnePage)
{
    TestProgram t;
    ASSERT_TRUE(t.start());
    const QSet<QString> before = PdfFiles(folder);
    bool disabledAfter = false;
    Dialogs dialogs({[&](QWidget* dialog) {
        frmPrint* window = PrintWindow(dialog);
        if (!window)
            return;
        // Leaves out the opening sound, so the list below holds the print and then Cancel.
        t.sounds().clear();
        QTest::keyClick(window->focusWidget(), Qt::Key_P);
        disabledAfter = !window->cmdPrint->isEnabled();
        window->cmdCancel_Click();
    }});
    t.program().MainWindow().mnuPrintCards->trigger();
    ASSERT_EQ(dialogs.handled(), 1);
    EXPECT_TRUE(disabledAfter) << "the job was handed to the printer";
    EXPECT_EQ(t.sounds().summary(), std::vector<QString>({"select.wav/A", "ribbit.wav/A"}));

    const QString pdf = WaitForNewPdf(folder, before);
    ASSERT_FALSE(pdf.isEmpty()) << "no finished PDF appeared in " << folder.toStdString() << " within a minute";
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    file.close();
    EXPECT_TRUE(text.startsWith("%PDF"));
    // The lookahead keeps /Type /Pages, the node of the page tree, from being counted as a page.
    const QRegularExpression page(R"(/Type\s*/Page(?![s\w]))");
    EXPECT_EQ(QString::fromLatin1(text).count(page), 1) << "one page";
    EXPECT_TRUE(text.contains("/Image")) << "the window's image is on it";
    // Removes the test's own output, so that repeated runs do not fill the folder.
    QFile::remove(pdf);
}

TEST_F(PrintToPdf, AStoppedPrinterIsAFailure)
{
    // Looked up by name, as the stopped printer is not the default one.
    const QPrinterInfo stopped = QPrinterInfo::printerInfo("QuorvaneStopped");
    if (stopped.isNull())
        GTEST_SKIP() << "No printer QuorvaneStopped; scripts/print-test-setup adds it.";
    QImage page(780, 563, QImage::Format_RGB32);
    page.fill(Qt::white);
    EXPECT_FALSE(PrintOnPrinter(stopped, page));
}

}  // namespace
}  // namespace qv
