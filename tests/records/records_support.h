/*
 * Shared helpers for tests that save, clear and leave games: they put numbers into the called
 * state, read back what is on disk, and build the actions that Dialogs runs on an opened box. The
 * actions keep references to the caller's variables, which must therefore outlive the Dialogs
 * object.
 */
#pragma once

#include "core/frm_main.h"
#include "core/frm_message.h"
#include "core/program.h"
#include "core/widgets.h"
#include "platform/profile.h"
#include "support/modals.h"
#include "support/test_program.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <vector>

namespace qv::test {

using Dialogs = Modals;

// Marks numbers as called by writing the program's state directly, without a draw. The count goes
// up for repeats too, so pass each number once, and only numbers that index Called.
inline void Call(Program& p, std::initializer_list<int> numbers)
{
    for (int n : numbers) {
        p.Called[static_cast<size_t>(n)] = 1;
        ++p.CallCount;
    }
}

inline QString Setting(const TestProgram& t, const char* key)
{
    return ReadProfileString(t.path("qv.ini"), "Controls", key);
}

inline QByteArray Fixture(const QString& name)
{
    QFile f(QString::fromLocal8Bit(qgetenv("QV_FIXTURES")) + "/records/" + name);
    // A file that cannot be opened reads the same as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// What a confirmation box showed when it opened.
struct BoxSeen {
    bool opened = false;
    QString text;
    int pixelSize = 0;
    QString tag;
    std::vector<QString> soundsBefore;
};


// Answers a confirmation box with OK or Cancel, noting what it showed.
inline Dialogs::Action Answer(bool ok, BoxSeen& seen, RecordingSoundPlayer& sounds)
{
    // A failed ASSERT_NE returns from this action alone, with nothing noted or clicked. The click
    // comes last because it may close the box.
    return [ok, &seen, &sounds](QWidget* dialog) {
        auto* box = qobject_cast<frmMessage*>(dialog);
        ASSERT_NE(box, nullptr) << "expected the confirmation box, got " << dialog->objectName().toStdString();
        seen.opened = true;
        seen.text = box->lblMessage->text();
        seen.pixelSize = box->lblMessage->font().pixelSize();
        seen.tag = Tag(box);
        seen.soundsBefore = sounds.summary();
        (ok ? box->cmdOK : box->cmdCancel)->click();
    };
}

// Closes the save-failure report, noting its text.
inline Dialogs::Action Report(QString& shown)
{
    return [&shown](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr) << "expected the failure report, got " << dialog->objectName().toStdString();
        shown = box->text();
        box->accept();
    };
}

// The files of a folder that a save may leave behind: saved games and temporary files.
inline QStringList GameFiles(const QString& folder)
{
    // Hidden files are listed too, so a leftover temporary file shows up; folders are not listed.
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    files.removeAll("qv.ini");
    files.removeAll("qv.lock");
    return files;
}

}  // namespace qv::test
