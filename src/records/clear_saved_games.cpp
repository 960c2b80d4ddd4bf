/*
 * Wipes the saved games from the main form's menu: one confirmation, then the files go, then the
 * counters restart in the program, on the form and in the settings file. DeleteSavedGames takes
 * its upper bound from GameTotal, so it has to run before the handler zeroes that count.
 */
#include "records/clear_saved_games.h"

#include "core/frm_main.h"
#include "core/frm_message.h"
#include "core/game.h"
#include "core/program.h"
#include "core/sound_cues.h"
#include "core/widgets.h"
#include "platform/files.h"
#include "platform/profile.h"

#include <QAction>
#include <QFile>
#include <QLabel>

namespace qv {

void DeleteSavedGames(const Program& program, int bound)
{
    // One listing for the whole walk: most numbers up to a large count have no file.
    const FolderListing folder(program.ProgramFolder);
    for (int i = 1; i <= bound; ++i) {
        const QString path = folder.resolve(FileNameOf(SavedGamePath(program, i)));
        if (!path.isEmpty())
            QFile::remove(path);
    }
}

void frmMain::mnuSavedGamesClear_Click()
{
    if (program_.EndBegun() || !cmdStart->isEnabled())
        return;

    const Answer answer = AskConfirmation(program_, mnuSavedGamesClear, "Clear", "Clear All Saved Games ?", 14);
    if (answer == Answer::Ended)
        return;
    if (answer == Answer::No) {
        PlayEffect(program_, program_.SndRibbit);
        return;
    }
    SetTag(mnuSavedGamesClear, QString());

    DeleteSavedGames(program_, program_.GameTotal);

    // The number restarts at 1, not 0: it is the lowest game that DeleteSavedGames walks and the
    // lower end of the viewer's scroll bar.
    program_.GameTotal = 0;
    program_.GameNumber = 1;
    lblGameNumber->setText("1");
    WriteProfileString(program_.IniFile, "Controls", "GameTotal", "0");
    WriteProfileString(program_.IniFile, "Controls", "GameNumber", "1");
    PlayEffect(program_, program_.SndLoadGame);
}

}  // namespace qv
