#pragma once

#include <QString>

namespace qv {

class PictureBox;

// Draws one banner: the picture cleared to its back colour, its text colour set to
// Colour index `colorIndex`, and `line` printed once from the top-left corner.
void DrawBanner(PictureBox& banner, int colorIndex, const QString& line);

}  // namespace qv
