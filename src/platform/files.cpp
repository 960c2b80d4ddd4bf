#include "platform/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {
namespace {

bool IsPlainFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.fileName().startsWith(QLatin1Char('.'));
}

// A name that no look-up finds: empty, hidden, with a folder in it, or with wildcard characters.
bool NeverFound(const QString& name)
{
    return name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.contains(QLatin1Char('/')) ||
           name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

bool IsAscii(const char* text)
{
    for (; *text; ++text)
        if (static_cast<unsigned char>(*text) >= 0x80)
            return false;
    return true;
}

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// Two ASCII names equal without regard to letter case.
bool SameAsciiName(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (AsciiLower(*a) != AsciiLower(*b))
            return false;
    return *a == *b;
}

// Of the names in `prefix` that equal `name` without regard to case, the plain file under the
// name's own letter case, else the least name, so that the same one is found every time.
QString PlainFileAmong(const QString& prefix, const QString& name, const QStringList& names)
{
    QString found;
    for (const QString& entry : names) {
        if (entry.compare(name, Qt::CaseInsensitive) != 0 || !IsPlainFile(prefix + entry))
            continue;
        if (entry == name)
            return prefix + entry;
        if (found.isEmpty() || entry < found)
            found = entry;
    }
    return found.isEmpty() ? QString() : prefix + found;
}

// The names in the folder that equal `name` without regard to case, in one pass over the folder
// that decodes only the names that may match.
QStringList NamesLike(const QString& prefix, const QString& name)
{
    QStringList names;
    DIR* dir = ::opendir(prefix.isEmpty() ? "." : QFile::encodeName(prefix).constData());
    if (!dir)
        return names;
    const QByteArray encoded = QFile::encodeName(name);
    const bool ascii = IsAscii(encoded.constData());
    while (const dirent* entry = ::readdir(dir)) {
        const char* entryName = entry->d_name;
        if (entryName[0] == '.')
            continue;
        if (ascii && IsAscii(entryName)) {
            if (SameAsciiName(entryName, encoded.constData()))
                names.append(QFile::decodeName(entryName));
            continue;
        }
        QString decoded = QFile::decodeName(entryName);
        if (decoded.compare(name, Qt::CaseInsensitive) == 0)
            names.append(std::move(decoded));
    }
    ::closedir(dir);
    return names;
}

// Names with at most this many ASCII letters are looked up by trying each of their letter-case
// spellings (2 to this power at most) instead of reading the folder, which costs far more in a
// folder of thousands of saved games.
constexpr int MostLettersToSpell = 10;

// The spellings of `encoded` that are plain files in the folder, found by trying each one; nothing
// when the name is not ASCII or has too many letters to try.
std::optional<QStringList> NamesLikeBySpelling(const QString& prefix, const QByteArray& encoded)
{
    if (!IsAscii(encoded.constData()))
        return std::nullopt;
    std::vector<qsizetype> letters;
    for (qsizetype i = 0; i < encoded.size(); ++i)
        if (IsAsciiLetter(encoded[i]))
            letters.push_back(i);
    if (letters.size() > MostLettersToSpell)
        return std::nullopt;
    QStringList names;
    const int folder = ::open(prefix.isEmpty() ? "." : QFile::encodeName(prefix).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return names;
    QByteArray spelling = encoded;
    for (unsigned mask = 0; mask < (1u << letters.size()); ++mask) {
        for (size_t bit = 0; bit < letters.size(); ++bit) {
            const char c = encoded[letters[bit]];
            spelling[letters[bit]] = (mask >> bit) & 1u ? AsciiUpper(c) : AsciiLower(c);
        }
        struct stat info {};
        if (::fstatat(folder, spelling.constData(), &info, 0) == 0 && S_ISREG(info.st_mode))
            names.append(QString::fromLatin1(spelling));
    }
    ::close(folder);
    return names;
}

}  // namespace

QString FileNameOf(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

FolderListing::FolderListing(QString folder)
    : prefix_(folder.isEmpty() ? QString() : std::move(folder) + QLatin1Char('/'))
{
}

QString FolderListing::resolve(const QString& name) const
{
    if (NeverFound(name))
        return {};
    // Until the folder has been listed, one look at the exact name is the quickest way.
    if (!listed_ && IsPlainFile(prefix_ + name))
        return prefix_ + name;

    if (!listed_) {
        const QDir dir(prefix_.isEmpty() ? QStringLiteral(".") : prefix_);
        const QStringList entries = dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
        for (const QString& entry : entries)
            byFoldedName_[entry.toCaseFolded()].append(entry);
        listed_ = true;
    }
    // A file may have gone since the listing.
    return PlainFileAmong(prefix_, name, byFoldedName_.value(name.toCaseFolded()));
}

QString ResolveFile(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString prefix = slash < 0 ? QString() : path.left(slash + 1);
    const QString name = path.mid(slash + 1);
    if (NeverFound(name))
        return {};
    if (IsPlainFile(path))
        return path;
    if (const std::optional<QStringList> spelt = NamesLikeBySpelling(prefix, QFile::encodeName(name)))
        return PlainFileAmong(prefix, name, *spelt);
    return PlainFileAmong(prefix, name, NamesLike(prefix, name));
}

bool FileExists(const QString& path)
{
    return !ResolveFile(path).isEmpty();
}

std::optional<QByteArray> ReadRegularFile(const QString& path)
{
    return ReadRegularFileStart(path, -1);
}

std::optional<QByteArray> ReadRegularFileStart(const QString& path, qint64 maxBytes)
{
    // Without O_NONBLOCK the open of a FIFO would wait for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    QByteArray bytes = maxBytes < 0 ? file.readAll() : file.read(maxBytes);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

QString ProgramFolderOfExecutable()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

namespace {

QString ErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// fsync, where a file system that cannot sync this kind of file (EINVAL) has nothing to sync.
bool SyncToDisk(int fd, QString* error)
{
    if (::fsync(fd) == 0 || errno == EINVAL)
        return true;
    if (error)
        *error = ErrorText(errno);
    return false;
}

QString FolderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.left(slash);
}

}  // namespace

bool SyncFolder(const QString& folder, QString* error)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = ErrorText(errno);
        return false;
    }
    const bool synced = SyncToDisk(fd, error);
    ::close(fd);
    return synced;
}

bool RenameAndSync(const QString& from, const QString& to, QString* error)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        if (error)
            *error = ErrorText(errno);
        return false;
    }
    // The rename is made; a folder that then fails to sync holds it as the file system can.
    SyncFolder(FolderOf(to));
    return true;
}

FileBeside::FileBeside(QString path) : path_(std::move(path)) {}

FileBeside::~FileBeside()
{
    if (!hidden_.isEmpty())
        ::unlink(QFile::encodeName(hidden_).constData());
}

bool FileBeside::write(const QByteArray& bytes, QFileDevice::Permissions permissions, QString& error)
{
    const QString folder = FolderOf(path_);
    QByteArray name = QFile::encodeName(folder + "/." + FileNameOf(path_) + ".XXXXXX");
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        error = ErrorText(errno);
        return false;
    }
    hidden_ = QFile::decodeName(name);
    QFile file;
    bool done = file.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle) && file.setPermissions(permissions) &&
                file.write(bytes) == bytes.size() && file.flush();
    if (!done)
        error = file.errorString();
    file.close();
    // The numbers and then the hidden name reach the disk, so that whoever counts on the file
    // after this finds it whole after a power cut.
    done = done && SyncToDisk(fd, &error);
    ::close(fd);
    return done && SyncFolder(folder, &error);
}

bool FileBeside::putInPlace(QString& error)
{
    if (hidden_.isEmpty() || !RenameAndSync(hidden_, path_, &error))
        return false;
    hidden_.clear();
    return true;
}

void ForEachFolderEntry(const QString& folder, const std::function<void(const FolderEntry&)>& visit)
{
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        FolderEntry found;
        found.name = entry->d_name;
        if (found.name == "." || found.name == "..")
            continue;
        unsigned char type = entry->d_type;
        struct stat info {};
        if (type == DT_UNKNOWN && ::fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0)
            type = S_ISREG(info.st_mode) ? DT_REG : S_ISLNK(info.st_mode) ? DT_LNK : DT_UNKNOWN;
        found.regular = type == DT_REG;
        found.file = found.regular ||
                     (type == DT_LNK && ::fstatat(dirFd, entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode));
        visit(found);
    }
    ::closedir(dir);
}

}  // namespace qv
