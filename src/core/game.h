#pragma once

#include <QString>

#include <limits>

namespace qv {

// The largest game number and count of saved games: both are signed 16-bit values.
constexpr qint16 LargestGameNumber = std::numeric_limits<qint16>::max();

class Program;

// The path of the saved-game file of game `number`.
QString SavedGamePath(const Program& program, int number);

// The bytes of a saved-game file for the called numbers: one line per called number, ascending, CR LF.
QByteArray SavedGameText(const Program& program);

// Clears the board for a new game; the game on it is not saved and neither counter moves.
void StartNewGame(Program& program);

// Saves the current game, when a number has been called, and starts a new one on a clear board.
// Returns false, and leaves the game as it is, when the game could not be saved.
bool ResetGame(Program& program);

enum class SaveResult { NothingCalled, Saved, Failed };

// Writes the current game's file, whole or not at all, and raises GameNumber and GameTotal.
// When the file or the game number cannot be written the operator is told, no file is put in
// place and neither counter moves; a count of saved games that alone cannot be stored is
// reported after the game has been saved.
SaveResult SaveGame(Program& program);

// At start-up, after the settings are read: finishes or removes what a killed save or settings
// write left in the program folder, goes on numbering after the saved games when the settings
// hold no game number, and raises a count of saved games that fell behind the game number.
// One pass over the folder.
void FinishEarlierSaves(Program& program);

}  // namespace qv
