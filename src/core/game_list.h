#pragma once

#include "core/program.h"

#include <QByteArray>

namespace qv {

// Parses the text of a game-list file.
GameList ParseGameList(const QByteArray& text);

// Reads games.ini of the program folder into program.gameList; a missing or unreadable file
// gives an empty list.
void LoadGameList(Program& program);

}  // namespace qv
