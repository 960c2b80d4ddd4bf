/*
 * Calls one number: picks it, marks it as called, draws it on the board, the pan and the zoom box,
 * then plays its sounds. CallNextNumber holds drawing_ for the whole call so that no second one
 * starts inside it. DrawNumber changes Called and CallCount together, before it draws or plays
 * anything, so the two agree whenever other code looks at them.
 */
#include "core/board.h"
#include "core/frm_main.h"
#include "core/frm_pictures.h"
#include "core/program.h"
#include "core/sound_cues.h"
#include "core/widgets.h"
#include "platform/blit.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QRandomGenerator>
#include <QTimer>

#include <array>

namespace qv {

namespace {

// A number not yet called, each equally likely, from the system's generator (no modulo bias:
// bounded() rejects the uneven tail); 0 when every number is called.
int PickUncalled(Program& program)
{
    // The uncalled numbers are packed at the front, so a single draw is enough however few remain:
    // with 3 left, the index is 0, 1 or 2.
    std::array<int, 75> free{};
    int count = 0;
    for (int n = 1; n <= 75; ++n)
        if (program.Called[static_cast<size_t>(n)] == 0)
            free[static_cast<size_t>(count++)] = n;
    if (count == 0)
        return 0;
    return free[static_cast<size_t>(QRandomGenerator::system()->bounded(count))];
}

void PrintOnSurface(PictureBox& box, const QString& text)
{
    box.clear();
    box.printText(text);
}

}  // namespace

void frmMain::CallNextNumber()
{
    if (drawing_ || program_.CallCount >= 75)
        return;
    drawing_ = true;
    if (const int n = pickNumber ? pickNumber(program_) : PickUncalled(program_); n != 0)
        DrawNumber(n);
    drawing_ = false;
    // While Timer1 runs, the run goes on and the lock stays. Otherwise this was a single call, and
    // the lock set by cmdStart_Click is lifted here.
    if (program_.EndBegun() || Timer1->isActive())
        return;
    setRunLock(true);
    focusStartIfAvailable();
}

void frmMain::DrawNumber(int n)
{
    frmPictures& art = program_.Pictures();
    program_.Called[static_cast<size_t>(n)] = 1;
    ++program_.CallCount;

    const QPoint pos = program_.BoardPos[static_cast<size_t>(n)];
    // The mark is offset from the ball's place: a ball at (100, 50) gets its mark at (98, 51).
    const QPoint mark(pos.x() - 2, pos.y() + 1);
    DrawMaskedSprite(picBoard->surface(), mark, art.picX, 45, 45);
    picBoard->repaintNow(QRect(mark, QSize(45, 45)));

    ClearPan();

    const int k = LetterIndexOf(n);
    imgBingo->setPicture(art.picBingo[static_cast<size_t>(k)]);

    // picletter serves as a drawing surface; what the user sees is the copy in imgLetter.
    PrintOnSurface(*picletter, LetterTextOf(n));
    imgLetter->setPicture(picletter->surface());

    DrawMaskedSprite(picPan->surface(), QPoint(45, 35), art.picNumbers[static_cast<size_t>(n)], 35, 35);
    picPan->repaintNow();

    PrintOnSurface(*picNumber, ' ' + QString::number(n));
    imgNumber->setPicture(picNumber->surface());
    picZoom->repaintNow();

    PlayEffect(program_, program_.SndHit, true);
    if (!program_.EndBegun())
        PlayVoice(program_, program_.CallerWav[static_cast<size_t>(n)]);
}

void frmMain::ClearPan()
{
    picPan->clear();
    DrawMaskedSprite(picPan->surface(), QPoint(0, 0), program_.Pictures().picPan, 97, 100);
    picPan->repaintNow();
    imgBingo->clearPicture();
}

}  // namespace qv
