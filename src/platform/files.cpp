#include "platform/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>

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
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.contains(QLatin1Char('/')))
        return {};
    if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?')))
        return {};
    // Until the folder has been listed, one look at the exact name is the quickest way.
    if (!listed_ && IsPlainFile(prefix_ + name))
        return prefix_ + name;

    if (!listed_) {
        const QDir dir(prefix_.isEmpty() ? QStringLiteral(".") : prefix_);
        QStringList entries = dir.entryList(QDir::Files | QDir::NoDotAndDotDot);
        // The same order every time when several names differ only in letter case.
        std::sort(entries.begin(), entries.end());
        for (const QString& entry : entries)
            byFoldedName_[entry.toCaseFolded()].append(entry);
        listed_ = true;
    }
    // The name in its own letter case comes first; a file may have gone since the listing.
    QString found;
    for (const QString& entry : byFoldedName_.value(name.toCaseFolded())) {
        if (entry.compare(name, Qt::CaseInsensitive) != 0 || !IsPlainFile(prefix_ + entry))
            continue;
        if (entry == name)
            return prefix_ + entry;
        if (found.isEmpty())
            found = prefix_ + entry;
    }
    return found;
}

QString ResolveFile(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return FolderListing(slash < 0 ? QString() : path.left(slash)).resolve(FileNameOf(path));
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
