#include "core/startup.h"

#include "core/frm_main.h"
#include "core/frm_pictures.h"
#include "core/game.h"
#include "core/game_list.h"
#include "core/program.h"
#include "core/settings.h"
#include "core/sound_cues.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace qv {

namespace {

bool ScreenTooSmall()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->geometry().height() < MinimumScreenHeight;
}

}  // namespace

bool Main(Program& program)
{
    if (ScreenTooSmall()) {
        QMessageBox box(QMessageBox::NoIcon, "Quorvane",
                        "Your current Screen Area (resolution) is too low!\n"
                        "Please change the Screen Area to be at\n"
                        " least 800 X 600 to use this program.\n"
                        " Go to Control Panel / Display / Settings.",
                        QMessageBox::Ok);
        box.exec();
        return false;
    }
    LoadGameList(program);
    LoadSettings(program);
    frmMain& main = program.MainWindow();
    program.Pictures();
    ResetGame(program);
    main.show();
    main.placeOnScreen();
    PlayAlways(program, program.SndStartGame);
    return true;
}

}  // namespace qv
