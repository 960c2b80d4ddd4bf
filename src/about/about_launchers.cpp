/*
 * Gives two Help menu handlers empty bodies, so they do nothing.
 */
#include "core/frm_main.h"

namespace qv {

void frmMain::mnuAbout_Click() {}
void frmMain::mnuHelpScreen_Click() {}

}  // namespace qv
