#include "core/startup.h"

#include "core/frm_main.h"
#include "core/frm_pictures.h"
#include "core/game.h"
#include "core/game_list.h"
#include "core/program.h"
#include "core/settings.h"
#include "core/sound_cues.h"
#include "core/widgets.h"
#include "platform/folder_lock.h"

#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include <memory>

namespace qv {

namespace {

bool ScreenTooSmall()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->geometry().height() < MinimumScreenHeight;
}

// Takes the program folder for this copy. Two copies in one folder would both save under the
// same game number, so a second one says so and ends before it reads or writes anything. A
// folder that cannot be locked is used as it is.
bool HoldProgramFolder(Program& program)
{
    program.folderLock = std::make_unique<FolderLock>(program.ProgramFolder);
    if (program.folderLock->state() != FolderLock::State::HeldElsewhere)
        return true;
    QMessageBox box(QMessageBox::NoIcon, "Quorvane",
                    QString("Quorvane is already running from the folder\n%1\n"
                            "Use the copy that is running; this one ends.")
                        .arg(QDir::toNativeSeparators(program.ProgramFolder)),
                    QMessageBox::Ok);
    box.exec();
    return false;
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
    if (!HoldProgramFolder(program))
        return false;
    LoadGameList(program);
    LoadSettings(program);
    frmMain& main = program.MainWindow();
    FinishEarlierSaves(program);
    main.lblGameNumber->setText(QString::number(program.GameNumber));
    program.Pictures();
    ResetGame(program);
    main.show();
    main.placeOnScreen();
    PlayAlways(program, program.SndStartGame);
    return true;
}

}  // namespace qv
