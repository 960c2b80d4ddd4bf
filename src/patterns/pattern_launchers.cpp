#include "core/frm_main.h"

namespace qv {

void frmMain::imgPattern_Click() {}
void frmMain::mnuPatternDisplay_Click() {}
void frmMain::mnuPatternDesign_Click() {}

}  // namespace qv
