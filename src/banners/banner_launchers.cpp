#include "banners/frm_banner_dialog.h"
#include "core/frm_main.h"
#include "core/program.h"

namespace qv {

// The banner dialogs lie outside the run lock: they open while an auto-play run goes on.
void frmMain::mnuEnterPayOut_Click()
{
    if (program_.EndBegun())
        return;
    frmPayout dialog(program_, this);
    dialog.Open();
}

void frmMain::mnuEnterWinner_Click()
{
    if (program_.EndBegun())
        return;
    frmWinner dialog(program_, this);
    dialog.Open();
}

void frmMain::picPayOut_Click()
{
    mnuEnterPayOut_Click();
}

void frmMain::picWinner_Click()
{
    mnuEnterWinner_Click();
}

}  // namespace qv
