#include "platform/profile.h"

#include "platform/files.h"
#include "platform/text.h"

#include <QFileInfo>

#include <optional>
#include <string_view>
#include <utility>

namespace qv {
namespace {

// One line of the text: [begin, end) without its line break, next = start of the following line.
struct Line {
    qsizetype begin = 0;
    qsizetype end = 0;
    qsizetype next = 0;
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool NameMatches(std::string_view stored, const QString& wanted)
{
    return QString::compare(QLatin1StringView(stored.data(), qsizetype(stored.size())), wanted,
                            Qt::CaseInsensitive) == 0;
}

// Walks the lines of an INI text; a line break is LF, with the CR of a CR LF kept out of the line.
class LineReader {
public:
    explicit LineReader(const QByteArray& text) : text_(text) {}

    std::optional<Line> next()
    {
        if (pos_ >= text_.size())
            return std::nullopt;
        Line line;
        line.begin = pos_;
        const qsizetype lf = text_.indexOf('\n', pos_);
        if (lf < 0) {
            line.end = text_.size();
            line.next = text_.size();
        } else {
            line.end = (lf > pos_ && text_.at(lf - 1) == '\r') ? lf - 1 : lf;
            line.next = lf + 1;
        }
        pos_ = line.next;
        return line;
    }

    std::string_view view(const Line& line) const
    {
        return std::string_view(text_.constData() + line.begin, size_t(line.end - line.begin));
    }

private:
    const QByteArray& text_;
    qsizetype pos_ = 0;
};

// The section name of a "[name]" line, or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line)
{
    line = Trimmed(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    const size_t close = line.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return Trimmed(line.substr(1, close - 1));
}

// The key and raw value of a "key=value" line; comments and lines without '=' give nothing.
struct KeyLine {
    std::string_view key;
    size_t valueOffset = 0;  // just after the '=' within the line
};

std::optional<KeyLine> KeyOf(std::string_view line)
{
    const std::string_view trimmed = Trimmed(line);
    if (trimmed.empty() || trimmed.front() == ';')
        return std::nullopt;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    return KeyLine{Trimmed(line.substr(0, eq)), eq + 1};
}

std::string_view CleanValue(std::string_view value)
{
    value = Trimmed(value);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

// The text of a stored value, at most ProfileValueMax characters of it.
QString DecodeValue(std::string_view value)
{
    QString text = DecodeText(QByteArrayView(value.data(), qsizetype(value.size())));
    if (text.size() > ProfileValueMax)
        text.truncate(ProfileValueMax);
    return text;
}

// Where a key lives in a text, for a write.
struct Place {
    bool sectionFound = false;
    std::optional<Line> keyLine;
    size_t valueOffset = 0;
    qsizetype insertAt = 0;          // after the section's last non-blank line
    bool insertNeedsBreak = false;   // that line has no line break of its own
};

Place Locate(const QByteArray& text, const QString& wantedSection, const QString& wantedKey)
{
    const QString section = wantedSection.trimmed();
    const QString key = wantedKey.trimmed();
    Place place;
    LineReader reader(text);
    bool inSection = false;
    while (const auto line = reader.next()) {
        const std::string_view view = reader.view(*line);
        if (const auto name = SectionName(view)) {
            if (inSection)
                break;
            inSection = NameMatches(*name, section);
            if (inSection) {
                place.sectionFound = true;
                place.insertAt = line->next;
                place.insertNeedsBreak = line->next == line->end;
            }
            continue;
        }
        if (!inSection)
            continue;
        if (const auto k = KeyOf(view); k && NameMatches(k->key, key)) {
            place.keyLine = line;
            place.valueOffset = k->valueOffset;
            return place;
        }
        if (!Trimmed(view).empty()) {
            place.insertAt = line->next;
            place.insertNeedsBreak = line->next == line->end;
        }
    }
    return place;
}

QByteArray LineBreakOf(const QByteArray& text)
{
    const qsizetype lf = text.indexOf('\n');
    if (lf > 0 && text.at(lf - 1) != '\r')
        return "\n";
    return "\r\n";
}

bool HasLineBreak(const QString& s)
{
    return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'));
}

// Names and values that could not be read back as written are refused.
bool CanWrite(const QString& section, const QString& key, const QString& value)
{
    if (section.trimmed().isEmpty() || key.trimmed().isEmpty())
        return false;
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value))
        return false;
    if (section.contains(QLatin1Char(']')) || key.contains(QLatin1Char('=')))
        return false;
    return !key.trimmed().startsWith(QLatin1Char(';')) && !key.trimmed().startsWith(QLatin1Char('['));
}

}  // namespace

QString ReadProfileStringFromText(const QByteArray& file, const QString& section, const QString& key)
{
    if (section.trimmed().isEmpty() || key.trimmed().isEmpty())
        return {};
    const QByteArrayView lines = WithoutByteOrderMark(file);
    const QByteArray text = QByteArray::fromRawData(lines.data(), lines.size());
    const Place place = Locate(text, section, key);
    if (!place.keyLine)
        return {};
    LineReader reader(text);
    const std::string_view line = reader.view(*place.keyLine);
    return DecodeValue(CleanValue(line.substr(place.valueOffset)));
}

namespace {

// The write on the lines of a text that has no byte-order mark in front of them.
QByteArray WriteInLines(const QByteArray& text, const QString& section, const QString& key, const QString& value)
{
    const QByteArray eol = LineBreakOf(text);
    const QByteArray valueBytes = value.toUtf8();
    const Place place = Locate(text, section, key);

    QByteArray out;
    if (place.keyLine) {
        const qsizetype valueBegin = place.keyLine->begin + qsizetype(place.valueOffset);
        out.reserve(text.size() + valueBytes.size());
        out.append(text.constData(), valueBegin);
        out.append(valueBytes);
        out.append(text.constData() + place.keyLine->end, text.size() - place.keyLine->end);
        return out;
    }

    const QByteArray keyLine = key.trimmed().toLatin1() + '=' + valueBytes + eol;
    if (place.sectionFound) {
        out.reserve(text.size() + keyLine.size() + eol.size());
        out.append(text.constData(), place.insertAt);
        if (place.insertNeedsBreak)
            out.append(eol);
        out.append(keyLine);
        out.append(text.constData() + place.insertAt, text.size() - place.insertAt);
        return out;
    }

    out = text;
    if (!out.isEmpty() && !out.endsWith('\n'))
        out.append(eol);
    out.append('[' + section.trimmed().toLatin1() + ']' + eol);
    out.append(keyLine);
    return out;
}

}  // namespace

QByteArray WriteProfileStringInText(const QByteArray& text, const QString& section, const QString& key,
                                    const QString& value)
{
    if (!CanWrite(section, key, value))
        return text;
    // One mark, as the reader skips one, stays where it was, ahead of the lines.
    if (!text.startsWith(ByteOrderMark))
        return WriteInLines(text, section, key, value);
    return ByteOrderMark.toByteArray() + WriteInLines(text.sliced(ByteOrderMark.size()), section, key, value);
}

QString ReadProfileString(const QString& file, const QString& section, const QString& key)
{
    const std::optional<QByteArray> text = ReadRegularFile(file);
    return text ? ReadProfileStringFromText(*text, section, key) : QString();
}

bool WriteProfileString(const QString& file, const QString& section, const QString& key,
                        const QString& value, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (!CanWrite(section, key, value))
        return fail(QStringLiteral("the key or its value cannot be stored in the file"));

    QByteArray old;
    if (QFileInfo::exists(file)) {
        // An existing file that cannot be read is never replaced by one holding only this key.
        std::optional<QByteArray> text = ReadRegularFile(file);
        if (!text)
            return fail(QStringLiteral("it is not a file that can be read"));
        old = std::move(*text);
    }

    // A link is followed, so that the file it names stays the settings file.
    const QFileInfo info(file);
    const QString target = info.isSymLink() && !info.canonicalFilePath().isEmpty() ? info.canonicalFilePath() : file;
    QFileDevice::Permissions permissions = NewFilePermissions;
    if (info.exists()) {
        if (!info.isWritable())
            return fail(QStringLiteral("the file is read-only"));
        permissions = QFile::permissions(target);
    }
    // The new text reaches the disk whole under a hidden name and is then renamed into place, so a
    // kill or a power cut leaves the old file or the new one, never part of one.
    FileBeside out(target);
    QString why;
    if (!out.write(WriteProfileStringInText(old, section, key, value), permissions, why) || !out.putInPlace(why))
        return fail(why);
    return true;
}

}  // namespace qv
