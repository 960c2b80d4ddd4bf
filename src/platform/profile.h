#pragma once

#include <QByteArray>
#include <QString>

// The settings-file layer: one key of an INI file, read or written.
//
// Section and key names match without regard to case. A value comes back
// trimmed, with one pair of matching double or single quotes dropped, and at
// most ProfileValueMax characters long. A missing file, section, key or value
// all read as "". A write creates the file, the section or the key as needed,
// replaces only that key's value and keeps every other line as it was; the
// file is replaced atomically, so an interrupted write never leaves half a
// file behind. Values are written as UTF-8, this platform's 8-bit text; a stored value that is
// not UTF-8 (written in another 8-bit code page) reads as Latin-1.
namespace qv {

inline constexpr int ProfileValueMax = 254;

QString ReadProfileString(const QString& file, const QString& section, const QString& key);
// Returns false when the key could not be written, with the reason in `error` when given.
bool WriteProfileString(const QString& file, const QString& section, const QString& key,
                        const QString& value, QString* error = nullptr);

// The same rules on the text of a file, for callers that already hold it.
QString ReadProfileStringFromText(const QByteArray& text, const QString& section, const QString& key);
QByteArray WriteProfileStringInText(const QByteArray& text, const QString& section, const QString& key,
                                    const QString& value);

}  // namespace qv
