#pragma once

namespace qv {

class Program;

// Reads the settings file once at start-up and applies each key, in order, to the program and
// its main window.
void LoadSettings(Program& program);

}  // namespace qv
