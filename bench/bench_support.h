#pragma once

#include "core/program.h"

#include <QTemporaryDir>

#include <memory>

namespace qv::bench {

// A program in a temporary program folder holding the shipped data, with a silent player.
class BenchProgram {
public:
    BenchProgram();
    Program& program() { return *program_; }
    QString folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    std::unique_ptr<Program> program_;
};

// Copies the shipped data (Sounds/, caller/, games.ini) into `folder`.
void CopyShippedData(const QString& folder);

// Runs start-up and waits until the main window is on the (offscreen) screen, so repaints paint.
void StartShown(Program& program);

// The resident memory of this process in kilobytes.
long ResidentKilobytes();

}  // namespace qv::bench
