#pragma once

#include <QtGlobal>

#include <optional>

namespace qv {

class Program;

// Reads the settings file once at start-up and applies each key, in order, to the program and
// its main window.
void LoadSettings(Program& program);

// The game number that the settings file holds, when it holds a usable one (a whole number in
// 1..32767); nothing when the file, the key or a usable value is missing.
std::optional<qint16> StoredGameNumber(const Program& program);

}  // namespace qv
