/*
 * Feeds arbitrary bytes to ParseGameList and aborts when the result breaks a rule that should hold
 * for whatever input arrives. One parse is checked for its count and row contents, then a second
 * parse with a byte-order mark in front must give the same list.
 */
#include "core/game_list.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Aborts instead of using assert, so the checks stay in builds with NDEBUG and the fuzzer records
// the input as a crash.
void Check(bool ok)
{
    if (!ok)
        std::abort();
}

bool HasLineEnd(const QString& s)
{
    return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qv::GameList list = qv::ParseGameList(text);

    Check(list.count >= 0 && list.count <= 32767);
    // Entries live in rows 1 to Rows - 1; the rows at both ends, 0 and Rows, must stay empty.
    Check(list.rows[0].key.isEmpty() && list.rows[0].name.isEmpty());
    Check(list.rows[qv::GameList::Rows].key.isEmpty() && list.rows[qv::GameList::Rows].name.isEmpty());
    for (int n = 1; n < qv::GameList::Rows; ++n) {
        const qv::GameList::Row& row = list.rows[static_cast<size_t>(n)];
        // With a count of 2, for example, row 3 and those after it must be empty.
        if (n > list.count)
            Check(row.key.isEmpty() && row.name.isEmpty());
        // The last '=' splits the entry, and no entry runs over a line end.
        Check(!row.name.contains(QLatin1Char('=')));
        Check(!HasLineEnd(row.key) && !HasLineEnd(row.name));
    }

    // A byte-order mark in front of the text changes nothing.
    const QByteArray bom = "\xef\xbb\xbf";
    // Text that already has a mark is left out, since it would then carry two.
    if (!text.startsWith(bom)) {
        const qv::GameList marked = qv::ParseGameList(bom + text);
        Check(marked.count == list.count);
        for (int n = 1; n < qv::GameList::Rows; ++n)
            Check(marked.rows[static_cast<size_t>(n)].key == list.rows[static_cast<size_t>(n)].key &&
                  marked.rows[static_cast<size_t>(n)].name == list.rows[static_cast<size_t>(n)].name);
    }
    return 0;
}
