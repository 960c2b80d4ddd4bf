#pragma once

namespace qv {

class Program;

// The screen-height limit below which the program refuses to start.
inline constexpr int MinimumScreenHeight = 600;

// Settings of the toolkit that must be made before the application object exists: the zoom
// box's 96-pixel letters are kept in the glyph cache (by default only glyphs up to 64 pixels
// are), so a draw copies them instead of filling their outlines anew each time.
void PrepareToolkit();

// Starts the program: the screen check, the game list, the settings, the artwork, a new game,
// the main window shown and the start sound. Returns false when the screen was too small and
// the program must end at once.
bool Main(Program& program);

}  // namespace qv
