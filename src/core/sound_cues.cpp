/*
 * Sends the sound cues of the program to its one SoundPlayer. InitSoundPaths fills the paths from
 * the program folder and has to run before a cue is played; the play functions differ only in the
 * switch they ask first and in whether they can wait for the sound.
 */
#include "core/sound_cues.h"

#include "core/frm_main.h"
#include "core/program.h"
#include "platform/files.h"

#include <QAction>

namespace qv {

void InitSoundPaths(Program& program)
{
    const QString sounds = program.ProgramFolder + "/Sounds";
    program.SndSelect = sounds + "/select.wav";
    program.SndAutoPlay = sounds + "/autoplay.wav";
    program.SndHit = sounds + "/hit.wav";
    program.SndTicTicTic = sounds + "/tictictic.wav";
    program.SndStartGame = sounds + "/startgame.wav";
    program.SndLoadGame = sounds + "/loadgame.wav";
    program.SndRibbit = sounds + "/ribbit.wav";

    const QString caller = program.ProgramFolder + "/caller/";
    for (int n = 1; n <= 75; ++n) {
        const QString found = ResolveFile(caller + QString::number(n) + ".wav");
        // An empty result selects the hit sound, so SndHit must be set before this loop. Index 0
        // stays empty.
        program.CallerWav[static_cast<size_t>(n)] = found.isEmpty() ? program.SndHit : found;
    }
    program.SndGetSet = caller + "getset.wav";
    program.SndLetsWait = caller + "letswait.wav";
}

void PlayEffect(Program& program, const QString& path, bool sync)
{
    if (program.SoundEffects)
        program.sound().play(path, sync ? PlayMode::Sync : PlayMode::Async);
}

void PlayVoice(Program& program, const QString& path)
{
    // Asks for the window without creating it; before it exists no voice is played.
    frmMain* main = program.mainWindowIfCreated();
    if (main && main->mnuCallerOn->isChecked())
        program.sound().play(path, PlayMode::Sync);
}

void PlayAlways(Program& program, const QString& path, bool sync)
{
    program.sound().play(path, sync ? PlayMode::Sync : PlayMode::Async);
}

}  // namespace qv
