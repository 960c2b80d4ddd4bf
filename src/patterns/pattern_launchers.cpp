/*
 * Opens the pattern gallery and the designer as modal dialogs over the main window, each a local
 * object that is gone once its handler moves on.
 */
#include "core/frm_main.h"

#include "core/program.h"
#include "core/sound_cues.h"
#include "core/widgets.h"
#include "patterns/frm_designer.h"
#include "patterns/frm_patterns.h"

#include <QString>
#include <QVariant>

namespace qv {

namespace {

void ShowGallery(Program& program, frmMain& main)
{
    frmPatterns gallery(program, &main);
    PlayEffect(program, program.SndRibbit);
    ShowModal(program, gallery);
}

}  // namespace

void frmMain::imgPattern_Click()
{
    if (!cmdStart->isEnabled())
        return;
    ShowGallery(program_, *this);
}

void frmMain::mnuPatternDisplay_Click()
{
    ShowGallery(program_, *this);
}

// The designer's answer comes back in the Tag of imgPattern: empty, or "Cancel".
void frmMain::mnuPatternDesign_Click()
{
    // A "Cancel" left from an earlier run would otherwise discard an accepted design.
    SetTag(imgPattern, QString());
    {
        frmDesigner designer(program_, this);
        PlayEffect(program_, program_.SndRibbit);
        // On Ended the tag is not read and the picture stays as it was.
        if (ShowModal(program_, designer) == Waited::Ended)
            return;
    }
    if (Tag(imgPattern) != QLatin1String("Cancel"))
        imgPattern->setPicture(Picture1->surface());
}

}  // namespace qv
