#include "core/frm_main.h"

namespace qv {

void frmMain::mnuEnterPayOut_Click() {}
void frmMain::mnuEnterWinner_Click() {}
void frmMain::picPayOut_Click() {}
void frmMain::picWinner_Click() {}

}  // namespace qv
