#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace qv {

// The text after the last '/': "" for an empty path or one that ends in '/',
// the whole path when it holds no '/'.
QString FileNameOf(const QString& path);

// The path of the plain file that `path` names, its file name matched without
// regard to letter case; "" when there is none. Folders, hidden files (names
// that begin with a dot) and names with wildcard characters are never found. Of several names
// that differ only in letter case, the path's own comes first, then the least. A name that is
// not there under its own letter case costs one pass over the folder.
QString ResolveFile(const QString& path);

// The files of one folder, for looking up many names in it as ResolveFile does: the folder is
// listed once, at the first name that is not found under its exact letter case.
class FolderListing {
public:
    // `folder` without its trailing '/'; "" is the working folder.
    explicit FolderListing(QString folder);

    // ResolveFile of the name in this folder.
    QString resolve(const QString& name) const;

private:
    QString prefix_;
    mutable bool listed_ = false;
    // The folder's file names by their case-folded form.
    mutable QHash<QString, QStringList> byFoldedName_;
};

// True when ResolveFile finds a file.
bool FileExists(const QString& path);

// The bytes of the regular file at `path` (a link is followed), read whole; nothing for a missing
// or unreadable file and for anything that is not a regular file (a folder, a FIFO, a device),
// which is never opened in a way that could wait or read without end.
std::optional<QByteArray> ReadRegularFile(const QString& path);

// The folder that holds the running program's executable.
QString ProgramFolderOfExecutable();

}  // namespace qv
