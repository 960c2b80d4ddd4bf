#pragma once

#include "core/frm_main.h"
#include "core/program.h"
#include "support/modals.h"
#include "support/test_program.h"

#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace qv::test {

// A games.ini of `rows` entries, row n named "Game n".
inline QByteArray GameListOf(int rows)
{
    QByteArray text = "[Games]\r\n";
    for (int n = 1; n <= rows; ++n)
        text += QByteArray("G") + QByteArray::number(n) + "=Game " + QByteArray::number(n) + "\r\n";
    return text;
}

// A started program with a game list of `rows` entries and sound effects on or off.
class PatternsFixture : public ::testing::Test {
protected:
    void start(int rows = 30, bool effects = true)
    {
        t.writeFile("games.ini", GameListOf(rows));
        t.writeSettings(effects ? "BeepSwitch=True\r\nPatternDisplay=True\r\n"
                                : "BeepSwitch=False\r\nPatternDisplay=True\r\n");
        ASSERT_TRUE(t.start());
        t.sounds().clear();
    }
    Program& p() { return t.program(); }
    frmMain& m() { return p().MainWindow(); }

    TestProgram t;
};

}  // namespace qv::test
