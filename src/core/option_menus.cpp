/*
 * Carries out the choices of the option menus on the main window. A handler changes the live state
 * (a flag, a widget's visibility or the check mark itself), brings the menu marks in line and
 * writes the key to the settings file as True or False, where LoadSettings finds it at the next
 * start. The On and Off items of autoplay, caller and pattern display share one toggle per pair,
 * which works out the new state from the On mark or from the pattern image.
 */
#include "core/frm_main.h"

#include "core/program.h"
#include "core/sound_cues.h"
#include "core/widgets.h"
#include "platform/profile.h"

#include <QAction>

namespace qv {

namespace {

QString SwitchText(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

// Writes one option key at once; a write that fails goes unnoticed and the option holds for the run.
void WriteOption(Program& program, const char* key, bool on)
{
    WriteProfileString(program.IniFile, QStringLiteral("Controls"), QLatin1String(key), SwitchText(on));
}

}  // namespace

void frmMain::mnuSoundEffectsOn_Click()
{
    program_.SoundEffects = true;
    mnuSoundEffectsOn->setChecked(true);
    mnuSoundEffectsOff->setChecked(false);
    WriteOption(program_, "BeepSwitch", true);
    PlayAlways(program_, program_.SndLoadGame);
}

void frmMain::mnuSoundEffectsOff_Click()
{
    program_.SoundEffects = false;
    mnuSoundEffectsOn->setChecked(false);
    mnuSoundEffectsOff->setChecked(true);
    WriteOption(program_, "BeepSwitch", false);
    // SoundEffects is already false here, so PlayEffect would stay silent; PlayAlways lets the
    // change be heard.
    PlayAlways(program_, program_.SndAutoPlay);
}

void frmMain::mnuAutoPlayOn_Click()
{
    ToggleAutoPlay();
}

void frmMain::mnuAutoPlayOff_Click()
{
    ToggleAutoPlay();
}

void frmMain::mnuCallerOn_Click()
{
    ToggleCaller();
}

void frmMain::mnuCallerOff_Click()
{
    ToggleCaller();
}

void frmMain::mnuZoom_Click()
{
    // isHidden() asks for the widget's own hidden flag, so the answer does not depend on the main
    // window being shown.
    const bool on = picZoom->isHidden();
    if (on) {
        // picLastCall moves down before the zoom picture appears and back up only after it is
        // gone. LoadSettings uses the same 466 for a stored "True".
        picLastCall->move(picLastCall->x(), 466);
        picZoom->show();
    } else {
        picZoom->hide();
        picLastCall->move(picLastCall->x(), 408);
    }
    mnuZoom->setChecked(on);
    // A disabled or hidden start button is no use as the focus, so the window itself takes the
    // keys then.
    if (cmdStart->isEnabled() && !cmdStart->isHidden())
        cmdStart->setFocus();
    else
        setFocus();
    WriteOption(program_, "Zoom", on);
    PlayEffect(program_, program_.SndRibbit);
}

void frmMain::mnuHideButtons_Click()
{
    const bool hidden = !mnuHideButtons->isChecked();
    if (hidden)
        HideControls();
    else
        ShowControls();
    // Keyboard control stays on from the first switch, in either direction.
    setKeyPreview(true);
    mnuHideButtons->setChecked(hidden);
    WriteOption(program_, "HideButtons", hidden);
}

void frmMain::mnuPatternOn_Click()
{
    TogglePatternDisplay();
}

void frmMain::mnuPatternOff_Click()
{
    TogglePatternDisplay();
}

void frmMain::ToggleAutoPlay()
{
    // While the start button is disabled the switch is refused: no mark changes and nothing is
    // written.
    if (!cmdStart->isEnabled())
        return;
    const bool on = !mnuAutoPlayOn->isChecked();
    mnuAutoPlayOn->setChecked(on);
    mnuAutoPlayOff->setChecked(!on);
    cmdStop->setEnabled(on);
    WriteOption(program_, "AutoPlay", on);
    if (isVisible()) {
        PlayEffect(program_, program_.SndSelect);
        focusStartIfAvailable();
    }
}

void frmMain::ToggleCaller()
{
    if (!cmdStart->isEnabled())
        return;
    const bool on = !mnuCallerOn->isChecked();
    mnuCallerOn->setChecked(on);
    mnuCallerOff->setChecked(!on);
    WriteOption(program_, "CallerOn", on);
    if (isVisible()) {
        PlayEffect(program_, program_.SndSelect);
        focusStartIfAvailable();
    }
}

void frmMain::TogglePatternDisplay()
{
    // The image alone decides the new state; the label and both marks follow it.
    const bool on = imgPattern->isHidden();
    imgPattern->setVisible(on);
    lblPattern->setVisible(on);
    mnuPatternOn->setChecked(on);
    mnuPatternOff->setChecked(!on);
    WriteOption(program_, "PatternDisplay", on);
    PlayAlways(program_, program_.SndRibbit);
}

}  // namespace qv
