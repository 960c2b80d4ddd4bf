#include "core/frm_main.h"
#include "core/modal_dialog.h"
#include "core/program.h"
#include "core/sound_cues.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QUrl>

#include <exception>
#include <functional>

namespace qv {

namespace {

// The hourglass over every window of the program for as long as it lives.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Runs one step; a failure in it is kept in `failure` (the latest wins) and does not stop the caller.
void Remember(QString& failure, const std::function<void()>& step)
{
    try {
        step();
    } catch (const std::exception& e) {
        failure = QString::fromLocal8Bit(e.what());
    } catch (...) {
        failure = QStringLiteral("An unknown error occurred.");
    }
}

}  // namespace

void frmMain::mnuHelpScreen_Click()
{
    // The Help menu is locked while a draw or an auto-play run is going.
    if (program_.EndBegun() || !mnuHelp->menuAction()->isEnabled())
        return;

    const WaitCursor hourglass;
    const QString helpFile = program_.PathOf("quorv.html");
    QString failure;

    Remember(failure, [this] { PlayEffect(program_, program_.SndRibbit); });
    // A missing or broken page is for the viewer to report; we report only a viewer that cannot start.
    Remember(failure, [&failure, &helpFile] {
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(helpFile)))
            failure = QString("The help file %1 could not be opened: no viewer for it could be started.")
                          .arg(QDir::toNativeSeparators(helpFile));
    });

    if (!failure.isEmpty()) {
        // The message is read with the ordinary pointer; the hourglass returns until the handler ends.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        QMessageBox box(QMessageBox::NoIcon, "Quorvane", failure, QMessageBox::Ok, this);
        ShowModal(program_, box);
        QApplication::restoreOverrideCursor();
    }
}

}  // namespace qv
