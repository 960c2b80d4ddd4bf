#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace qv {

// The text after the last '/': "" for an empty path or one that ends in '/',
// the whole path when it holds no '/'.
QString FileNameOf(const QString& path);

// The path of the plain file that `path` names, its file name matched without
// regard to letter case; "" when there is none. Folders, hidden files (names
// that begin with a dot) and names with wildcard characters are never found.
QString ResolveFile(const QString& path);

// True when ResolveFile finds a file.
bool FileExists(const QString& path);

// The bytes of the regular file at `path` (a link is followed), read whole; nothing for a missing
// or unreadable file and for anything that is not a regular file (a folder, a FIFO, a device),
// which is never opened in a way that could wait or read without end.
std::optional<QByteArray> ReadRegularFile(const QString& path);

// The folder that holds the running program's executable.
QString ProgramFolderOfExecutable();

}  // namespace qv
