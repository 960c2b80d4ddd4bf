#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string_view>

namespace qv {

// The text after the last '/': "" for an empty path or one that ends in '/',
// the whole path when it holds no '/'.
QString FileNameOf(const QString& path);

// The path of the plain file that `path` names, its file name matched without
// regard to letter case; "" when there is none. Folders, hidden files (names
// that begin with a dot) and names with wildcard characters are never found. Of several names
// that differ only in letter case, the path's own comes first, then the least. A name that is
// not there under its own letter case costs a look at each of its spellings when it is short and
// ASCII (as every name the program looks up is), else one pass over the folder.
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

// The first `maxBytes` bytes of the regular file at `path` (all of a shorter one), under the rules
// of ReadRegularFile, so that no file, however large, is read further than a caller can use.
std::optional<QByteArray> ReadRegularFileStart(const QString& path, qint64 maxBytes);

// Makes the entries of a folder (new names, renames, removals) reach the disk. False when the
// folder could not be synced, with the reason in `error` when given.
bool SyncFolder(const QString& folder, QString* error = nullptr);

// Renames `from` onto `to` in the same folder and makes the rename reach the disk; the rename is
// done even when the folder then fails to sync. False, with the reason, when it was not done.
bool RenameAndSync(const QString& from, const QString& to, QString* error = nullptr);

// The permissions of a file the program makes anew: readable by all, written by its owner.
constexpr QFileDevice::Permissions NewFilePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                        QFileDevice::ReadGroup | QFileDevice::ReadOther;

// The hidden name under which FileBeside writes a file named `name` before putting it in place is
// "." + name + "." and these many letters or digits.
constexpr int HiddenWriteSuffixLength = 6;

// A file written beside its place under a hidden name, ".NAME.XXXXXX", and put in place whole:
// a kill or a power cut leaves either no file at its place or the whole one. The hidden file is
// removed when the object goes, unless it was put in place.
class FileBeside {
public:
    explicit FileBeside(QString path);
    ~FileBeside();
    FileBeside(const FileBeside&) = delete;
    FileBeside& operator=(const FileBeside&) = delete;

    // Writes the bytes into a new hidden file with these permissions and makes them, and the
    // hidden file's name, reach the disk. False, with the reason, when any of it failed.
    bool write(const QByteArray& bytes, QFileDevice::Permissions permissions, QString& error);

    // Renames the written hidden file onto the path (see RenameAndSync).
    bool putInPlace(QString& error);

private:
    QString path_;
    QString hidden_;
};

// One entry of a folder, as a scan of the whole folder sees it.
struct FolderEntry {
    // The name's bytes, as the file system holds them.
    std::string_view name;
    // A regular file itself, not a link to one.
    bool regular = false;
    // A regular file or a link to one, as FileExists sees it.
    bool file = false;
};

// Calls `visit` for every entry of a folder, hidden ones included, in the folder's own order;
// for none when the folder cannot be read. One pass over the folder: only links and file
// systems that do not give an entry's kind cost a look at the entry itself.
void ForEachFolderEntry(const QString& folder, const std::function<void(const FolderEntry&)>& visit);

}  // namespace qv
