#pragma once

#include "core/program.h"

#include <QByteArray>
#include <QList>

namespace qv {

// The items of a text of items, such as the game list or a saved game: an item ends at a comma
// or a line end, blanks before it are skipped, and an item in double quotes loses its quotes.
QList<QByteArray> ReadItems(const QByteArray& text);

// Parses the text of a game-list file.
GameList ParseGameList(const QByteArray& text);

// Reads games.ini of the program folder into program.gameList; a missing or unreadable file
// gives an empty list.
void LoadGameList(Program& program);

}  // namespace qv
