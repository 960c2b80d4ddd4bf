#pragma once

namespace qv {

class Program;

// The screen-height limit below which the program refuses to start.
inline constexpr int MinimumScreenHeight = 600;

// Starts the program: the screen check, the hold on the program folder, the game list, the
// settings, what a killed save left finished or cleared, the artwork, a new game, the main window
// shown and the start sound. Returns false
// when the screen was too small or another copy runs from the folder, and the program must end
// at once.
bool Main(Program& program);

}  // namespace qv
