#pragma once

#include <QString>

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

// The folder that holds the running program's executable.
QString ProgramFolderOfExecutable();

}  // namespace qv
