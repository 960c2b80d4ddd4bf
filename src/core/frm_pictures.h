#pragma once

#include <QImage>

#include <array>

namespace qv {

// The artwork store: every picture the draw and the card printing copy from,
// decoded once at start-up and held for the whole run.
class frmPictures {
public:
    frmPictures();

    std::array<QImage, 76> picNumbers;  // 1..75: 70 x 35, image cell then mask cell
    std::array<QImage, 6> picBingo;     // 1..5: the letters B I N G O, 40 x 57
    QImage picX;                        // 90 x 45: the board mark, image cell then mask cell
    QImage picPan;                      // 194 x 100: the blank ball, image cell then mask cell
    QImage picBoard;                    // 790 x 253: the blank board
    QImage picPrintCard;                // 375 x 469: the blank print card
};

// One picture of the program's artwork, by its name in art/ ("face_start").
QImage ArtPicture(const QString& name);

// Stock pattern k (1..24) of the pattern gallery.
QImage StockPatternPicture(int k);

}  // namespace qv
