#include "core/frm_main.h"
#include "core/frm_message.h"
#include "core/game.h"
#include "core/program.h"
#include "core/sound_cues.h"
#include "core/widgets.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTimer>

#include <functional>

namespace qv {

namespace {

// Runs one step of the way out; whatever goes wrong in it, the next step still runs.
void PassOver(const std::function<void()>& step)
{
    try {
        step();
    } catch (...) {
    }
}

bool AnyNumberCalled(const Program& program)
{
    for (int n = 1; n <= 75; ++n)
        if (program.Called[static_cast<size_t>(n)] == 1)
            return true;
    return false;
}

// Closes the open top-level windows of that name; dialogs are destroyed by their openers. A dialog
// is unloaded, not cancelled: it closes without the road or the cue of its own buttons.
void CloseWindowsNamed(const char* name)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() != QLatin1String(name) || !window->isVisible())
            continue;
        if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->done(QDialog::Rejected);
        else
            window->close();
    }
}

}  // namespace

void frmMain::mnuReset_Click()
{
    if (program_.EndBegun() || !cmdStart->isEnabled())
        return;

    const Answer answer = AskConfirmation(program_, mnuReset, "Reset", "RESET / Save Game ?", 16);
    if (answer == Answer::Ended)
        return;
    if (answer == Answer::No) {
        PlayEffect(program_, program_.SndRibbit);
        return;
    }

    // A game that could not be saved stays on the board; the operator has been told why, and the
    // end may have come while the report was open.
    const bool saved = ResetGame(program_);
    if (program_.EndBegun())
        return;
    SetTag(mnuReset, QString());
    lblGameNumber->setText(QString::number(program_.GameNumber));
    const bool exiting = program_.Exiting;
    program_.Exiting = false;
    if (!saved) {
        // At Exit the operator can already leave without saving; here the evening goes on.
        if (!exiting)
            OfferNewGameUnsaved();
        return;
    }
    if (exiting)
        PlayEffect(program_, program_.SndRibbit, true);
    else
        PlayEffect(program_, program_.SndLoadGame);
}

void frmMain::OfferNewGameUnsaved()
{
    const Answer answer = AskConfirmation(program_, mnuReset, "Reset", "New Game Without Saving ?", 14);
    if (answer == Answer::Ended)
        return;
    if (answer == Answer::No) {
        PlayEffect(program_, program_.SndRibbit);
        return;
    }
    SetTag(mnuReset, QString());
    StartNewGame(program_);
    PlayEffect(program_, program_.SndLoadGame);
}

void frmMain::mnuExit_Click()
{
    if (program_.EndBegun())
        return;

    PassOver([this] {
        if (Timer1->isActive())
            cmdStop_Click();
    });

    bool keepRunning = false;
    PassOver([this, &keepRunning] {
        if (!AnyNumberCalled(program_))
            return;
        program_.Exiting = true;
        mnuReset_Click();
        // A Yes turns Exiting off; numbers still on the board after it mean the game the
        // operator chose to keep could not be saved, so the program stays with it.
        keepRunning = !program_.Exiting && AnyNumberCalled(program_);
    });
    if (keepRunning || program_.EndBegun())
        return;

    CloseAllAndEnd();
}

void frmMain::frmMain_QueryUnload()
{
    if (program_.EndBegun())
        return;

    PassOver([this] {
        if (Timer1->isActive())
            cmdStop_Click();
    });
    CloseAllAndEnd();
}

void frmMain::CloseAllAndEnd()
{
    if (!program_.BeginEnd())
        return;
    PassOver([] { CloseWindowsNamed("frmMessage"); });
    PassOver([] { CloseWindowsNamed("frmOK"); });
    PassOver([this] { program_.DestroyPictures(); });
    for (const char* name : {"frmAbout", "frmPatterns", "frmPayout", "frmWinner"})
        PassOver([name] { CloseWindowsNamed(name); });
    // The window stays owned by the program; hidden here, destroyed when the program goes.
    PassOver([this] {
        Timer1->stop();
        hide();
    });
    PassOver([this] {
        if (program_.EndProgram)
            program_.EndProgram();
    });
}

}  // namespace qv
