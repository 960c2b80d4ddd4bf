#pragma once

#include <QString>

namespace qv {

class Program;

// The column letter of a number 1..75 as the zoom box shows it ("B", " I", "N", "G", "O").
QString LetterTextOf(int number);
// The column of a number 1..75: 1 for B up to 5 for O.
int LetterIndexOf(int number);

// Fills BoardPos with the place of every number's ball on the board.
void InitBoardPositions(Program& program);

}  // namespace qv
