#pragma once

namespace qv {

class Program;

// Deletes the saved-game files of games 1 to `bound` that exist; a missing file is skipped and
// a file that cannot be deleted stays.
void DeleteSavedGames(const Program& program, int bound);

}  // namespace qv
