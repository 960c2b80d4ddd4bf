#include "platform/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

#include <dirent.h>
#include <fcntl.h>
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

// Two ASCII names equal without regard to letter case.
bool SameAsciiName(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(*a) != lower(*b))
            return false;
    }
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
    return PlainFileAmong(prefix, name, NamesLike(prefix, name));
}

bool FileExists(const QString& path)
{
    return !ResolveFile(path).isEmpty();
}

std::optional<QByteArray> ReadRegularFile(const QString& path)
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
    QByteArray bytes = file.readAll();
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

}  // namespace qv
