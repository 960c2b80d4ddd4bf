#include "core/game_list.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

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
    Check(list.rows[0].key.isEmpty() && list.rows[0].name.isEmpty());
    Check(list.rows[qv::GameList::Rows].key.isEmpty() && list.rows[qv::GameList::Rows].name.isEmpty());
    for (int n = 1; n < qv::GameList::Rows; ++n) {
        const qv::GameList::Row& row = list.rows[static_cast<size_t>(n)];
        if (n > list.count)
            Check(row.key.isEmpty() && row.name.isEmpty());
        // The last '=' splits the entry, and no entry runs over a line end.
        Check(!row.name.contains(QLatin1Char('=')));
        Check(!HasLineEnd(row.key) && !HasLineEnd(row.name));
    }
    return 0;
}
