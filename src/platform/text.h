#pragma once

#include <QByteArrayView>
#include <QString>

// The rules of this program's text files (the settings, the game list, the saved games).
namespace qv {

// The UTF-8 byte-order mark that editors on some systems write at the start of a text file.
inline constexpr QByteArrayView ByteOrderMark("\xef\xbb\xbf", 3);

// The text after its leading byte-order mark; the whole text when it has none.
QByteArrayView WithoutByteOrderMark(QByteArrayView text);

// UTF-8, this platform's 8-bit text, when the bytes are valid UTF-8; otherwise Latin-1, as a
// file written elsewhere in an 8-bit code page reads best.
QString DecodeText(QByteArrayView bytes);

}  // namespace qv
