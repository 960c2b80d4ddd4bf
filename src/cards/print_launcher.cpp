#include "core/frm_main.h"

namespace qv {

void frmMain::mnuPrintCards_Click() {}

}  // namespace qv
