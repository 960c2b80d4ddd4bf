#include "core/game_list.h"

#include "platform/files.h"
#include "platform/text.h"

#include <limits>

namespace qv {

namespace {

constexpr int CountMax = std::numeric_limits<qint16>::max();

bool IsLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// Reads the items of a text one by one: an item ends at a comma or a line end (LF, CR LF or
// a lone CR); blanks before it are skipped, blanks after an unquoted item dropped; a quoted
// item runs to its closing mark (or the line end) and whatever follows that mark up to the
// next comma or line end is dropped.
class ItemReader {
public:
    explicit ItemReader(QByteArrayView text)
    {
        // A byte-order mark at the start belongs to no item.
        text = WithoutByteOrderMark(text);
        data_ = text.data();
        size_ = text.size();
    }

    bool atEnd() const { return pos_ >= size_; }

    QByteArray next()
    {
        while (pos_ < size_ && (data_[pos_] == ' ' || data_[pos_] == '\t'))
            ++pos_;
        QByteArray item;
        if (pos_ < size_ && data_[pos_] == '"') {
            const qsizetype begin = ++pos_;
            while (pos_ < size_ && data_[pos_] != '"' && !IsLineEnd(data_[pos_]))
                ++pos_;
            item = QByteArray(data_ + begin, pos_ - begin);
            while (pos_ < size_ && data_[pos_] != ',' && !IsLineEnd(data_[pos_]))
                ++pos_;
        } else {
            const qsizetype begin = pos_;
            while (pos_ < size_ && data_[pos_] != ',' && !IsLineEnd(data_[pos_]))
                ++pos_;
            qsizetype end = pos_;
            while (end > begin && (data_[end - 1] == ' ' || data_[end - 1] == '\t'))
                --end;
            item = QByteArray(data_ + begin, end - begin);
        }
        skipSeparator();
        return item;
    }

private:
    void skipSeparator()
    {
        if (pos_ >= size_)
            return;
        if (data_[pos_] == '\r' && pos_ + 1 < size_ && data_[pos_ + 1] == '\n')
            ++pos_;
        ++pos_;
    }

    const char* data_ = nullptr;
    qsizetype size_ = 0;
    qsizetype pos_ = 0;
};

}  // namespace

QList<QByteArray> ReadItems(const QByteArray& text)
{
    QList<QByteArray> items;
    ItemReader reader(text);
    while (!reader.atEnd())
        items.append(reader.next());
    return items;
}

GameList ParseGameList(const QByteArray& text)
{
    GameList list;
    ItemReader reader(text);
    while (!reader.atEnd()) {
        const QByteArray item = reader.next();
        if (item.startsWith('['))
            continue;
        // The count is 16-bit: it stops at its largest value instead of wrapping.
        if (list.count == CountMax)
            continue;
        ++list.count;
        if (list.count >= GameList::Rows)
            continue;
        const qsizetype eq = item.lastIndexOf('=');
        if (eq < 0)
            continue;
        GameList::Row& row = list.rows[static_cast<size_t>(list.count)];
        row.key = DecodeText(QByteArrayView(item).first(eq));
        row.name = DecodeText(QByteArrayView(item).sliced(eq + 1));
    }
    return list;
}

void LoadGameList(Program& program)
{
    const std::optional<QByteArray> text = ReadRegularFile(program.PathOf("games.ini"));
    program.gameList = text ? ParseGameList(*text) : GameList{};
}

}  // namespace qv
