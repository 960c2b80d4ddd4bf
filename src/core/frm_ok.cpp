/*
 * Builds a notice box with two texts and a single OK button, where clicking OK and closing the box
 * any other way both run cmdOK_Click and so end as accepted. The dialog's result therefore tells a
 * caller nothing about how it was closed.
 */
#include "core/frm_ok.h"

#include "core/frm_pictures.h"
#include "core/look.h"
#include "core/widgets.h"

#include <QLabel>

namespace qv {

frmOK::frmOK(QWidget* parent)
    : ModalDialog(parent)
{
    setObjectName("frmOK");
    setFixedSize(308, 230);
    setFont(PointFont("Arial", 8.25));

    lblMessage = MakeMessageLabel(this);

    // "Label1" stays visible until the caller sets or clears this text.
    lblMessage2 = new QLabel("Label1", this);
    lblMessage2->setObjectName("lblMessage2");
    // Covers y 88 to 144, clear of the button that starts at 168.
    lblMessage2->setGeometry(0, 88, 305, 57);
    lblMessage2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblMessage2->setWordWrap(true);
    lblMessage2->setFont(PointFont("Arial", 8.25));
    QPalette pal2 = lblMessage2->palette();
    pal2.setColor(QPalette::WindowText, DarkRed);
    lblMessage2->setPalette(pal2);

    cmdOK = new PictureButton(this, ArtPicture("face_ok"), DarkBlue);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setGeometry(96, 168, 113, 49);
    setOpeningFocus(cmdOK);

    lblMessage2->setFocusPolicy(Qt::NoFocus);
    connect(cmdOK, &QPushButton::clicked, this, &frmOK::cmdOK_Click);
    setCloseRoad([this] { cmdOK_Click(); });
}

// Changes the first message only; lblMessage2 keeps its 8.25 points.
void frmOK::setMessageFontPoints(double points)
{
    lblMessage->setFont(PointFont("Arial", points));
}

void frmOK::cmdOK_Click()
{
    accept();
}

}  // namespace qv
