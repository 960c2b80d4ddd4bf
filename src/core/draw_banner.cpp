/*
 * Redraws a banner from scratch, so nothing of the previous line stays under the new one.
 */
#include "core/draw_banner.h"

#include "core/look.h"
#include "core/widgets.h"

namespace qv {

void DrawBanner(PictureBox& banner, int colorIndex, const QString& line)
{
    banner.clear();
    banner.setForeColor(PaletteColor(colorIndex));
    banner.printText(line);
    banner.update();
}

}  // namespace qv
