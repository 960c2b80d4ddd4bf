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
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

#include <sys/stat.h>

namespace qv {

namespace {

constexpr qint16 LargestGameNumber = std::numeric_limits<qint16>::max();
constexpr QFileDevice::Permissions NewFilePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                        QFileDevice::ReadGroup | QFileDevice::ReadOther;

void ReportSaveFailure(Program& program, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, "Quorvane", text, QMessageBox::Ok, program.mainWindowIfCreated());
    box.exec();
}

// The game's numbers in a hidden file beside the game's file, complete and closed, ready to be
// renamed into place.
bool WriteBeside(QTemporaryFile& file, const QByteArray& bytes, QFileDevice::Permissions permissions,
                 QString& error)
{
    // A full disk shows only when the buffered bytes are flushed.
    if (!file.open() || !file.setPermissions(permissions) || file.write(bytes) != bytes.size() || !file.flush()) {
        error = file.errorString();
        return false;
    }
    file.close();
    return true;
}

// Why a file could not be renamed onto `path` (a folder stands there), or 0.
int InTheWay(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode))
        return EISDIR;
    return 0;
}

bool StoreCounter(Program& program, const char* key, int value, QString& error)
{
    return WriteProfileString(program.IniFile, "Controls", key, QString::number(value), &error);
}

QString FileFailed(const QString& path, const QString& error)
{
    return QString("The game could not be saved to the file\n%1\n(%2).\n"
                   "The game's numbers stay on the board.")
        .arg(QDir::toNativeSeparators(path), error);
}

QString NumberNotStored(const Program& program, const QString& error)
{
    return QString("The game could not be saved: its number could not be stored in the file\n%1\n(%2).\n"
                   "The game's numbers stay on the board.")
        .arg(QDir::toNativeSeparators(program.IniFile), error);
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
    QTemporaryFile numbers(program.ProgramFolder + "/." + FileNameOf(path) + ".XXXXXX");
    QString error;
    if (const int blocked = InTheWay(path); blocked != 0) {
        ReportSaveFailure(program, FileFailed(path, QString::fromLocal8Bit(std::strerror(blocked))));
        return SaveResult::Failed;
    }
    if (!WriteBeside(numbers, text, existing.isEmpty() ? NewFilePermissions : QFile::permissions(existing), error)) {
        ReportSaveFailure(program, FileFailed(path, error));
        return SaveResult::Failed;
    }

    // After the last game number the count is full too, so the next save is refused above.
    const bool lastNumber = program.GameNumber >= LargestGameNumber;
    const qint16 oldNumber = program.GameNumber;
    const qint16 number = lastNumber ? oldNumber : qint16(oldNumber + 1);
    const qint16 total = lastNumber || program.GameTotal >= LargestGameNumber ? LargestGameNumber
                                                                              : qint16(program.GameTotal + 1);

    // The stored counter moves past this game before its file is put in place, so no road
    // leaves a saved file that the next run's numbering would overwrite; a kill between the two
    // leaves a number unused, never a game lost. At the last number the count is what stops the
    // next save, so it is stored first as well.
    if (!StoreCounter(program, "GameNumber", number, error) ||
        (lastNumber && !StoreCounter(program, "GameTotal", total, error))) {
        ReportSaveFailure(program, NumberNotStored(program, error));
        return SaveResult::Failed;
    }
    if (::rename(QFile::encodeName(numbers.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        QString ignored;
        StoreCounter(program, "GameNumber", oldNumber, ignored);
        ReportSaveFailure(program, FileFailed(path, error));
        return SaveResult::Failed;
    }
    numbers.setAutoRemove(false);
    if (!existing.isEmpty() && existing != path)
        QFile::remove(existing);

    program.GameNumber = number;
    program.GameTotal = total;
    if (!lastNumber && !StoreCounter(program, "GameTotal", total, error))
        ReportSaveFailure(program, QString("Game %1 was saved, but the count of saved games could not be stored "
                                           "in the file\n%2\n(%3).")
                                       .arg(oldNumber)
                                       .arg(QDir::toNativeSeparators(program.IniFile), error));
    return SaveResult::Saved;
}

void StartNewGame(Program& program)
{
    program.Called.fill(0);
    program.CallCount = 0;
    frmMain& main = program.MainWindow();
    main.picBoard->setPicture(program.Pictures().picBoard);
    main.picBoard->repaintNow();
    main.imgLetter->clearPicture();
    main.imgNumber->clearPicture();
    main.ClearPan();
}

bool ResetGame(Program& program)
{
    if (SaveGame(program) == SaveResult::Failed)
        return false;
    StartNewGame(program);
    return true;
}

}  // namespace qv
