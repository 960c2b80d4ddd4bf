/*
 * Decodes the bytes of text files: strict UTF-8 first, then Latin-1 for the whole text if a single
 * sequence is invalid.
 */
#include "platform/text.h"

#include <QStringDecoder>

namespace qv {

QByteArrayView WithoutByteOrderMark(QByteArrayView text)
{
    return text.startsWith(ByteOrderMark) ? text.sliced(ByteOrderMark.size()) : text;
}

QString DecodeText(QByteArrayView bytes)
{
    // Stateless makes a sequence cut off at the end an error too, so such bytes also go to
    // Latin-1.
    auto toUtf16 = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = toUtf16(bytes);
    if (toUtf16.hasError())
        text = QString::fromLatin1(bytes);
    return text;
}

}  // namespace qv
