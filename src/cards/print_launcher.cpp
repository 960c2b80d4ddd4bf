/*
 * Makes a first sheet before the print window is shown, and opens nothing once the program's end
 * has begun.
 */
#include "cards/frm_print.h"

#include "core/frm_main.h"
#include "core/program.h"
#include "core/sound_cues.h"

namespace qv {

void frmMain::mnuPrintCards_Click()
{
    if (program_.EndBegun())
        return;

    frmPrint window(program_, this);
    ClearCards(window);
    MakeCards(window);
    PlayEffect(program_, program_.SndRibbit);
    ShowModal(program_, window);
}

}  // namespace qv
