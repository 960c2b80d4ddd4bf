/*
 * Starts, paces and stops the calling of numbers, and shows or hides the controls as the mouse
 * moves. With AutoPlay on, Start arms Timer1 and each tick asks for one number until all 75 are
 * called; with it off, each Start calls a single number. setRunLock(false) marks a run under way,
 * and the path that ends the run has to lift the lock again. A click on Start or a tick that
 * arrives while drawing_ is set is dropped.
 */
#include "core/frm_main.h"
#include "core/frm_ok.h"
#include "core/program.h"
#include "core/sound_cues.h"
#include "core/widgets.h"
#include "platform/profile.h"

#include <QAction>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>

namespace qv {

namespace {

constexpr int FirstTickInterval = 700;

}  // namespace

void frmMain::cmdStart_Click()
{
    if (drawing_)
        return;
    if (program_.CallCount >= 75) {
        ShowNumbersExhausted();
        return;
    }
    setRunLock(false);
    if (mnuAutoPlayOn->isChecked()) {
        cmdStop->setEnabled(true);
        if (!cmdStop->isHidden())
            cmdStop->setFocus();
        PlayVoice(program_, program_.SndGetSet);
        if (program_.EndBegun())
            return;
        // The first tick comes after this fixed wait; from then on Timer1_Timer takes the interval
        // from the slider.
        Timer1->setInterval(FirstTickInterval);
        Timer1->start();
        return;
    }
    CallNextNumber();
}

void frmMain::cmdStop_Click()
{
    Timer1->stop();
    setRunLock(true);
    if (!cmdStart->isHidden())
        cmdStart->setFocus();
    if (mnuCallerOn->isChecked())
        PlayVoice(program_, program_.SndLetsWait);
    else
        PlayEffect(program_, program_.SndTicTicTic);
}

void frmMain::Timer1_Timer()
{
    if (drawing_)
        return;
    Timer1->setInterval(HScroll1->value());
    if (program_.CallCount < 75) {
        CallNextNumber();
        return;
    }
    // Reached on the tick after the 75th call, so the last number keeps its full interval before
    // the run ends.
    Timer1->stop();
    setRunLock(true);
    focusStartIfAvailable();
    PlayEffect(program_, program_.SndTicTicTic);
}

void frmMain::HScroll1_Change(int value)
{
    // A new interval restarts the wait of a running timer, so the next call comes a full `value`
    // milliseconds from now.
    Timer1->setInterval(value);
    WriteProfileString(program_.IniFile, "Controls", "Speed", QString::number(value));
    PlayEffect(program_, program_.SndRibbit);
}

void frmMain::frmMain_Activate()
{
    setFocus();
}

void frmMain::frmMain_GotFocus()
{
    focusStartIfAvailable();
}

bool frmMain::frmMain_KeyDown(int key)
{
    if (!keyPreview_)
        return false;
    // During a run Escape only stops it, and a second Escape then leaves the program. Returning
    // true keeps Space from also pressing the focused button, which would start and stop in one
    // stroke.
    const bool running = Timer1->isActive();
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (running)
            cmdStop_Click();
        else
            cmdStart_Click();
        return true;
    case Qt::Key_Escape:
        if (running)
            cmdStop_Click();
        else
            mnuExit_Click();
        return true;
    default:
        return false;
    }
}

void frmMain::ShowNumbersExhausted()
{
    frmOK box(this);
    box.setMessageFontPoints(14);
    box.lblMessage->setText("Available Numbers have been Exhausted !");
    box.lblMessage2->setText("Use RESET to Start a new game.");
    box.lblMessage2->setVisible(true);
    PlayEffect(program_, program_.SndAutoPlay);
    if (ShowModal(program_, box) == Waited::Ended)
        return;
    PlayEffect(program_, program_.SndTicTicTic);
}

void frmMain::HideControls()
{
    cmdStart->hide();
    cmdStop->hide();
    HScroll1->hide();
    picSpeed->hide();
    picS->hide();
    picF->hide();
}

void frmMain::ShowControls()
{
    cmdStart->show();
    cmdStop->show();
    HScroll1->show();
    picSpeed->show();
    picS->show();
    picF->show();
}

void frmMain::frmMain_MouseMove(const QPoint& pos)
{
    picPelmark->hide();
    picTitle->show();
    picCopyRight->show();
    if (!mnuHideButtons->isChecked())
        return;
    // The bounds are exclusive: the controls show for x 31..284 and y 349..479 in client
    // coordinates.
    if (pos.x() > 30 && pos.x() < 285 && pos.y() > 348 && pos.y() < 480)
        ShowControls();
    else
        HideControls();
}

void frmMain::picTitle_MouseMove()
{
    // picPelmark takes the place of the title here; frmMain_MouseMove and lblPattern_MouseMove
    // swap them back.
    picTitle->hide();
    picCopyRight->hide();
    picPelmark->show();
    if (mnuHideButtons->isChecked())
        HideControls();
}

void frmMain::lblPattern_MouseMove()
{
    picPelmark->hide();
    picTitle->show();
    picCopyRight->show();
}

void frmMain::picBoard_MouseMove()
{
    if (mnuHideButtons->isChecked())
        HideControls();
}

void frmMain::picWinner_MouseMove()
{
    if (mnuHideButtons->isChecked())
        HideControls();
}

void frmMain::lblGameNumberInfo_MouseMove()
{
    if (mnuHideButtons->isChecked())
        HideControls();
}

}  // namespace qv
