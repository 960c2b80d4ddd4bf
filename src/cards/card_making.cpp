/*
 * Paints the sheet's two cards in turn on the hidden picCard and copies each to its own visible
 * picture. The cards share the CardUsed flags, so ClearCards has to run before MakeCards.
 * InitCardPositions has to run before a number is stamped, as the cell corners come from CardPos.
 */
#include "cards/frm_print.h"

#include "core/frm_pictures.h"
#include "core/program.h"
#include "core/widgets.h"
#include "platform/blit.h"

#include <QPoint>
#include <QRect>

namespace qv {

void InitCardPositions(frmPrint& window)
{
    window.sheet.CardPos = CardPositionTable();
}

void ClearCards(frmPrint& window)
{
    window.sheet.CardUsed.fill(0);
    window.picCard->setPicture(window.program().Pictures().picPrintCard);
}

void MakeCards(frmPrint& window)
{
    CardSheet& sheet = window.sheet;
    const QImage& blank = window.program().Pictures().picPrintCard;
    for (int c = 1; c <= 2; ++c) {
        CardNumbers& card = sheet.Cards[static_cast<size_t>(c)];
        // The two cards take 5 + 5 of a column's 15 numbers, so a cleared sheet cannot run out.
        card = DrawCard(sheet.CardUsed, sheet.random);
        for (int k = 1; k <= CardCells; ++k)
            if (k != CentreCell)
                StampCardNumber(window, card[static_cast<size_t>(k)], k);
        ImageBox* shown = window.imgCard[static_cast<size_t>(c)];
        shown->setPicture(window.picCard->surface());
        shown->repaint();
        // Without the blank put back, the second card's numbers would be painted over the first's.
        window.picCard->setPicture(blank);
    }
}

void StampCardNumber(frmPrint& window, int number, int cell)
{
    if (number < 1 || number > 75 || cell < 1 || cell > CardCells)
        return;
    PictureBox* image = window.picNumber[1];
    PictureBox* mask = window.picNumber[2];
    const QString text = ' ' + QString::number(number);
    for (PictureBox* layer : {image, mask}) {
        layer->clear();
        layer->setFontPoints(20);
        layer->printText(text);
    }

    const CellPos at = window.sheet.CardPos[static_cast<size_t>(cell)];
    // One digit starts 10 pixels further right than two: at X + 15 instead of X + 5.
    const QPoint to(at.X + (number < 10 ? 15 : 5), at.Y + 15);
    const QRect stamp(0, 0, 55, 55);
    QImage& card = window.picCard->surface();
    // White in the mask leaves the card alone under AND, and black in the image does so under OR.
    BitBlt(card, to, mask->surface(), stamp, RasterOp::SrcAnd);
    BitBlt(card, to, image->surface(), stamp, RasterOp::SrcPaint);
}

}  // namespace qv
