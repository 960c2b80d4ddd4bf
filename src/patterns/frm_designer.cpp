/*
 * Builds the pattern designer's dialog and answers its card and buttons. A press on the card
 * passes through the event filter to picCard_MouseDown(), which copies one block of the fully
 * marked picture onto the card's surface. That surface is the only record of the design: OK hands
 * it to the main window together with the name, and Clear draws the blank card over it. Cancel
 * leaves a tag on the main window's imgPattern instead.
 */
#include "patterns/frm_designer.h"

#include "core/frm_main.h"
#include "core/frm_pictures.h"
#include "core/look.h"
#include "core/program.h"
#include "core/sound_cues.h"
#include "core/widgets.h"
#include "patterns/card_squares.h"
#include "platform/blit.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>

#include <limits>

namespace qv {

namespace {

// A transparent label in white on the designer's blue.
QLabel* WhiteLabel(const QString& text, QWidget* parent, const char* name, const QRect& place)
{
    // The parent owns the label and deletes it, as with the other controls made here.
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(pal);
    return label;
}

}  // namespace

frmDesigner::frmDesigner(Program& program, QWidget* parent)
    : ModalDialog(parent), program_(program)
{
    setObjectName("frmDesigner");
    setFixedSize(ClientWidth, ClientHeight);
    setFont(PointFont("Arial", 9.75));
    SetBackColor(this, DarkBlue);

    picClear = ArtPicture("designer_blank");
    picFull = ArtPicture("designer_full");

    lblInfo = WhiteLabel("Click Square to Mark", this, "lblInfo", {0, 8, 321, 25});

    picCard = new PictureBox(this);
    picCard->setObjectName("picCard");
    picCard->setGeometry(80, 48, 177, 217);
    picCard->setBackColor(DarkBlue);
    picCard->installEventFilter(this);

    cmdClear = new PictureButton(this, ArtPicture("face_clear"), Qt::white);
    cmdClear->setObjectName("cmdClear");
    cmdClear->setGeometry(112, 264, 97, 33);

    lblName = WhiteLabel("Name:", this, "lblName", {8, 304, 97, 25});
    lblName->setFont(PointFont("Arial", 14.25));

    Text1 = new QLineEdit(this);
    Text1->setObjectName("Text1");
    Text1->setGeometry(88, 304, 193, 25);
    // Lifts QLineEdit's default limit of 32767 characters.
    Text1->setMaxLength(std::numeric_limits<int>::max());

    cmdOK = new PictureButton(this, ArtPicture("face_ok"), DarkBlue);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setGeometry(40, 352, 105, 49);
    cmdCancel = new PictureButton(this, ArtPicture("face_cancel"), DarkBlue);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setGeometry(176, 352, 105, 49);

    lblInfo->setFocusPolicy(Qt::NoFocus);
    lblName->setFocusPolicy(Qt::NoFocus);
    picCard->setFocusPolicy(Qt::NoFocus);
    setTabOrder(cmdClear, Text1);
    setTabOrder(Text1, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setOpeningFocus(cmdOK);

    connect(cmdClear, &QPushButton::clicked, this, &frmDesigner::cmdClear_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmDesigner::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDesigner::cmdCancel_Click);
    // A close by the window system counts as Cancel, so no stale hand-over is taken.
    setCloseRoad([this] { cmdCancel_Click(); });

    // Must follow setBackColor() above, which clears the surface and would wipe the card.
    picCard->setPicture(picClear);
}

bool frmDesigner::eventFilter(QObject* watched, QEvent* event)
{
    // Every press of a button on the card is a mouse-down; the second press of a double click
    // completes the double click instead, as on the controls of the main window.
    if (watched == picCard && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        picCard_MouseDown(mouse->button(), mouse->position());
        // Stopping the press here keeps it from the box's own handler, so its click tracker never
        // starts and picCard emits no clicked().
        return true;
    }
    if (watched == picCard && event->type() == QEvent::MouseButtonDblClick)
        return true;
    return QDialog::eventFilter(watched, event);
}

void frmDesigner::picCard_MouseDown(Qt::MouseButton, const QPointF& pos)
{
    // The box has no border, so widget and surface positions agree. A press at (100, 50) snaps to
    // column 96 and row 41 and gives the block (96, 41), 27 x 27.
    if (const std::optional<QRect> block = SquareBlockAt(pos)) {
        // AND then OR with the same block leaves exactly the block of the marked card.
        QImage& card = picCard->surface();
        // The source and target positions are the same, so both pictures must share one grid.
        // Marking a marked square changes nothing; a second press does not unmark it.
        BitBlt(card, block->topLeft(), picFull, *block, RasterOp::SrcAnd);
        BitBlt(card, block->topLeft(), picFull, *block, RasterOp::SrcPaint);
        // Drawing on the surface alone shows nothing; only the changed block is painted, at once.
        picCard->repaintNow(*block);
    }
    // Also reached when the press missed the squares.
    PlayEffect(program_, program_.SndHit);
}

void frmDesigner::cmdClear_Click()
{
    picCard->setPicture(picClear);
    // setPicture() changes only the surface, so the paint is asked for here. The typed name stays.
    picCard->update();
    PlayEffect(program_, program_.SndRibbit);
}

void frmDesigner::cmdOK_Click()
{
    // Only an empty name is refused; one made of spaces passes. The early return keeps the dialog
    // open with the design intact.
    if (Text1->text().isEmpty()) {
        QMessageBox box(QMessageBox::NoIcon, "Quorvane", "Enter Name for Pattern !", QMessageBox::Ok, this);
        ShowModal(program_, box);
        return;
    }
    frmMain& main = program_.MainWindow();
    // The pixels are drawn into Picture1's own surface from its top left corner, and cut off where
    // that is smaller.
    main.Picture1->setPicture(picCard->surface());
    main.lblPattern->setText(Text1->text());
    done(QDialog::Accepted);
    if (main.isVisible() && !main.cmdStart->isHidden())
        main.cmdStart->setFocus();
    PlayEffect(program_, program_.SndTicTicTic);
}

void frmDesigner::cmdCancel_Click()
{
    // Set before done(), so the tag is already in place for code that runs when the dialog
    // finishes.
    SetTag(program_.MainWindow().imgPattern, "Cancel");
    done(QDialog::Rejected);
    PlayAlways(program_, program_.SndRibbit);
}

}  // namespace qv
