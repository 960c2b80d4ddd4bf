#include "platform/profile.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

}  // namespace

// The first line of the input names the section and key to read ("section<TAB>key"); the rest is
// the file's text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype lineEnd = input.indexOf('\n');
    const QByteArray first = lineEnd < 0 ? QByteArray() : input.left(lineEnd);
    const QByteArray text = lineEnd < 0 ? input : input.mid(lineEnd + 1);
    const qsizetype tab = first.indexOf('\t');
    const QString section = tab < 0 ? QStringLiteral("Controls") : QString::fromLatin1(first.left(tab));
    const QString key = QString::fromLatin1(tab < 0 ? first : first.mid(tab + 1));

    Check(qv::ReadProfileStringFromText(text, section, key).size() <= qv::ProfileValueMax);
    const QString before = qv::ReadProfileStringFromText(text, "Controls", "GameNumber");
    Check(before.size() <= qv::ProfileValueMax);

    // Writing one key gives that value back and leaves another key as it was.
    const QByteArray written = qv::WriteProfileStringInText(text, "Controls", "Speed", "1234");
    Check(qv::ReadProfileStringFromText(written, "controls", "SPEED") == QLatin1String("1234"));
    Check(qv::ReadProfileStringFromText(written, "Controls", "GameNumber") == before);
    // A leading byte-order mark stays in front.
    Check(!text.startsWith("\xef\xbb\xbf") || written.startsWith("\xef\xbb\xbf"));
    return 0;
}
