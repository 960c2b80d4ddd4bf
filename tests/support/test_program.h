#pragma once

#include "core/frm_main.h"
#include "core/program.h"
#include "platform/sound.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace qv::test {

// A fresh program in a temporary program folder, with a recording sound player
// and an end that is only counted.
class TestProgram {
public:
    // withVoices: put an (empty) voice file for every number and the two caller
    // phrases into caller/, so the voices are found as they would be in the shipped folder.
    explicit TestProgram(bool withVoices = true);
    ~TestProgram();

    Program& program() { return *program_; }
    RecordingSoundPlayer& sounds() { return *sounds_; }
    // How many times the program ended.
    int ends() const { return ends_; }
    QString folder() const { return dir_.path(); }
    QString path(const QString& name) const { return dir_.path() + '/' + name; }

    void writeFile(const QString& name, const QByteArray& bytes) const;
    QByteArray readFile(const QString& name) const;
    bool exists(const QString& name) const;

    // Runs start-up (Main) and returns its result; the main window is then shown.
    bool start();

    // Sets the settings file to these lines under [Controls] before start().
    void writeSettings(const QByteArray& controlsLines) const;

private:
    QTemporaryDir dir_;
    RecordingSoundPlayer* sounds_ = nullptr;
    int ends_ = 0;
    std::unique_ptr<Program> program_;
};

// A test on a fresh program, started on the settings it is given, its start-up sounds forgotten.
class StartedProgramTest : public ::testing::Test {
protected:
    void start(const QByteArray& settings)
    {
        t.writeSettings(settings);
        ASSERT_TRUE(t.start());
        t.sounds().clear();
    }
    Program& p() { return t.program(); }
    frmMain& m() { return p().MainWindow(); }

    TestProgram t;
};

}  // namespace qv::test
