#include "core/game.h"

#include "core/frm_main.h"
#include "core/frm_pictures.h"
#include "core/modal_dialog.h"
#include "core/program.h"
#include "core/settings.h"
#include "core/widgets.h"
#include "platform/files.h"
#include "platform/profile.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace qv {

namespace {

void ReportSaveFailure(Program& program, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, "Quorvane", text, QMessageBox::Ok, program.mainWindowIfCreated());
    ShowModal(program, box);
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

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The number in `digits` when it is a game number written as SaveGame writes one (decimal, no
// sign, no leading zero, 1..32767); 0 otherwise.
int GameNumberIn(std::string_view digits)
{
    if (digits.empty() || digits.size() > 5 || digits.front() == '0')
        return 0;
    int number = 0;
    for (const char c : digits) {
        if (!IsDigit(c))
            return 0;
        number = number * 10 + (c - '0');
    }
    return number <= LargestGameNumber ? number : 0;
}

bool SameLetters(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The game of a saved-game file name, found as FileExists finds it (any letter case); 0 for any
// other name.
int SavedGameOf(std::string_view name)
{
    if (name.size() < 9 || !SameLetters(name.substr(0, 4), "game") || !SameLetters(name.substr(name.size() - 4), ".txt"))
        return 0;
    return GameNumberIn(name.substr(4, name.size() - 8));
}

// True for the characters that stand for XXXXXX in the name of a hidden file of a write.
bool IsTemporarySuffix(std::string_view suffix)
{
    return suffix.size() == HiddenWriteSuffixLength && std::all_of(suffix.begin(), suffix.end(), [](char c) {
               return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
           });
}

// The name in a hidden file of a write, ".NAME.XXXXXX", as FileBeside makes it; empty for any
// other name.
std::string_view HiddenWriteOf(std::string_view name)
{
    constexpr size_t Around = 1 + 1 + HiddenWriteSuffixLength;
    if (name.size() <= Around || name.front() != '.' || name[name.size() - HiddenWriteSuffixLength - 1] != '.' ||
        !IsTemporarySuffix(name.substr(name.size() - HiddenWriteSuffixLength)))
        return {};
    return name.substr(1, name.size() - Around);
}

// The game of a hidden file that a save leaves until it is put in place, ".GameN.txt.XXXXXX";
// 0 for any other name.
int UnfinishedSaveOf(std::string_view name)
{
    const std::string_view written = HiddenWriteOf(name);
    if (!written.starts_with("Game") || !written.ends_with(".txt"))
        return 0;
    return GameNumberIn(written.substr(4, written.size() - 8));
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
    if (const int blocked = InTheWay(path); blocked != 0) {
        ReportSaveFailure(program, FileFailed(path, QString::fromLocal8Bit(std::strerror(blocked))));
        return SaveResult::Failed;
    }
    // The numbers reach the disk, under a hidden name, before the stored game number moves past
    // them.
    FileBeside numbers(path);
    if (!numbers.write(text, existing.isEmpty() ? NewFilePermissions : QFile::permissions(existing), error)) {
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
    // leaves the hidden file, which the next start puts in place. At the last number the count
    // is what stops the next save, so it is stored first as well.
    if (!StoreCounter(program, "GameNumber", number, error) ||
        (lastNumber && !StoreCounter(program, "GameTotal", total, error))) {
        ReportSaveFailure(program, NumberNotStored(program, error));
        return SaveResult::Failed;
    }
    // The rename reaches the disk before the count of saved games covers it.
    if (!numbers.putInPlace(error)) {
        QString ignored;
        StoreCounter(program, "GameNumber", oldNumber, ignored);
        ReportSaveFailure(program, FileFailed(path, error));
        return SaveResult::Failed;
    }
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

void FinishEarlierSaves(Program& program)
{
    const std::optional<qint16> stored = StoredGameNumber(program);
    const QByteArray settingsFile = QFile::encodeName(FileNameOf(program.IniFile));
    const std::string_view settingsName(settingsFile.constData(), size_t(settingsFile.size()));
    auto decoded = [](std::string_view name) { return QFile::decodeName(QByteArray(name.data(), qsizetype(name.size()))); };
    std::vector<bool> saved(LargestGameNumber + 1, false);
    int highest = 0;
    std::vector<std::pair<int, QString>> unfinished;
    QStringList settingsWrites;
    ForEachFolderEntry(program.ProgramFolder, [&](const FolderEntry& entry) {
        if (const int game = SavedGameOf(entry.name); game != 0) {
            if (entry.file) {
                saved[size_t(game)] = true;
                highest = std::max(highest, game);
            }
        } else if (const int game = UnfinishedSaveOf(entry.name); game != 0) {
            if (entry.regular)
                unfinished.emplace_back(game, decoded(entry.name));
        } else if (entry.regular && HiddenWriteOf(entry.name) == settingsName) {
            settingsWrites.append(decoded(entry.name));
        }
    });

    // A save whose game number was stored counted: its file, whole on the disk, is put in place.
    // Without a stored number no save can be told from another, and a game's file is never
    // given up. Any other hidden file of a save or a settings write is what a kill left.
    for (const auto& [game, name] : unfinished) {
        // At the last number the stored count is what shows the save counted.
        const bool counted = !stored || game < *stored ||
                             (game == LargestGameNumber && program.GameTotal == LargestGameNumber);
        if (!counted || saved[size_t(game)]) {
            QFile::remove(program.PathOf(name));
            continue;
        }
        // One that cannot be put in place (a read-only folder) stays for a later start.
        if (RenameAndSync(program.PathOf(name), SavedGamePath(program, game))) {
            saved[size_t(game)] = true;
            highest = std::max(highest, game);
        }
    }
    for (const QString& name : settingsWrites)
        QFile::remove(program.PathOf(name));

    // Without a stored game number, numbering goes on after the saved games in the folder, so
    // that no save replaces one of them; after the last number the count is full, as a save
    // there leaves it.
    if (!stored && highest > 0) {
        program.GameNumber = qint16(std::min<int>(highest + 1, LargestGameNumber));
        if (highest == LargestGameNumber)
            program.GameTotal = LargestGameNumber;
    }
    // The count of saved games covers every game numbered before the current one.
    if (program.GameTotal < program.GameNumber - 1)
        program.GameTotal = qint16(program.GameNumber - 1);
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
