#include "core/game.h"

#include "core/frm_main.h"
#include "core/frm_pictures.h"
#include "core/program.h"
#include "core/widgets.h"
#include "platform/files.h"
#include "platform/profile.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QSaveFile>

#include <limits>

namespace qv {

namespace {

constexpr qint16 LargestGameNumber = std::numeric_limits<qint16>::max();

void ReportSaveFailure(Program& program, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, "Quorvane", text, QMessageBox::Ok, program.mainWindowIfCreated());
    box.exec();
}

// Writes the file whole or not at all: a temporary file beside it, renamed into place.
bool WriteWhole(const QString& path, const QByteArray& bytes, QString& error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    // A full disk shows only when the buffered bytes are flushed; commit() alone would still
    // rename the short temporary file into place.
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) {
        error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

}  // namespace

QString SavedGamePath(const Program& program, int number)
{
    return program.ProgramFolder + "/Game" + QString::number(number) + ".txt";
}

QByteArray SavedGameText(const Program& program)
{
    QByteArray text;
    for (int n = 1; n <= 75; ++n)
        if (program.Called[static_cast<size_t>(n)] == 1)
            text += QByteArray::number(n) + "\r\n";
    return text;
}

SaveResult SaveGame(Program& program)
{
    const QByteArray text = SavedGameText(program);
    if (text.isEmpty())
        return SaveResult::NothingCalled;

    // Game numbers are 16-bit: once the last one has been used, nothing more is saved until the
    // saved games are cleared, rather than overwriting or wrapping to a negative number.
    if (program.GameNumber >= LargestGameNumber && program.GameTotal >= LargestGameNumber) {
        ReportSaveFailure(program, QString("Game %1 cannot be saved: every game number has been used.\n"
                                           "Use Clear Saved Games to number the games from 1 again.\n"
                                           "The game's numbers stay on the board.")
                                       .arg(program.GameNumber));
        return SaveResult::Failed;
    }

    const QString path = SavedGamePath(program, program.GameNumber);
    // A file of another letter case under this number is the same game's file on a system that
    // ignores case; it makes way for the new one.
    const QString existing = ResolveFile(path);
    QString error;
    if (!WriteWhole(path, text, error)) {
        ReportSaveFailure(program, QString("The game could not be saved to the file\n%1\n(%2).\n"
                                           "The game's numbers stay on the board.")
                                       .arg(QDir::toNativeSeparators(path), error));
        return SaveResult::Failed;
    }
    if (!existing.isEmpty() && existing != path)
        QFile::remove(existing);

    // After the last game number the count is full too, so the next save is refused above.
    if (program.GameNumber < LargestGameNumber) {
        ++program.GameNumber;
        if (program.GameTotal < LargestGameNumber)
            ++program.GameTotal;
    } else {
        program.GameTotal = LargestGameNumber;
    }
    WriteProfileString(program.IniFile, "Controls", "GameNumber", QString::number(program.GameNumber));
    WriteProfileString(program.IniFile, "Controls", "GameTotal", QString::number(program.GameTotal));
    return SaveResult::Saved;
}

bool ResetGame(Program& program)
{
    if (SaveGame(program) == SaveResult::Failed)
        return false;
    program.Called.fill(0);
    program.CallCount = 0;
    frmMain& main = program.MainWindow();
    main.picBoard->setPicture(program.Pictures().picBoard);
    main.picBoard->repaintNow();
    main.imgLetter->clearPicture();
    main.imgNumber->clearPicture();
    main.ClearPan();
    return true;
}

}  // namespace qv
