/*
 * Decodes the artwork from the program's resources and cuts the number and letter sheets into
 * single pictures.
 */
#include "core/frm_pictures.h"

#include <QString>

namespace qv {

QImage ArtPicture(const QString& name)
{
    QImage picture(":/art/" + name + ".png");
    return picture.convertToFormat(QImage::Format_RGB32);
}

QImage StockPatternPicture(int k)
{
    // Padded to two digits: 3 gives pattern03.
    return ArtPicture(QString("pattern%1").arg(k, 2, 10, QChar('0')));
}

frmPictures::frmPictures()
{
    const QImage numbers = ArtPicture("numbers");
    // Number n lies in row n - 1, so 75 starts at y 2590; slot 0 stays a null image.
    for (int n = 1; n <= 75; ++n)
        picNumbers[static_cast<size_t>(n)] = numbers.copy(0, (n - 1) * 35, 70, 35);
    const QImage letters = ArtPicture("bingo");
    for (int k = 1; k <= 5; ++k)
        picBingo[static_cast<size_t>(k)] = letters.copy((k - 1) * 40, 0, 40, 57);
    picX = ArtPicture("mark");
    picPan = ArtPicture("pan");
    picBoard = ArtPicture("board");
    picPrintCard = ArtPicture("printcard");
}

}  // namespace qv
