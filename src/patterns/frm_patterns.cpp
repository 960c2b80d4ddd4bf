/*
 * Shows the stock patterns as a grid of small pictures, from which one can be zoomed and handed to
 * the main window. The zoomed picture is the selection: OK takes the picture and name from imgZoom
 * and lblName and does nothing while they are hidden. Image1_Click() opens the zoom and
 * imgZoom_Click() closes it; both change Zoomed together with the visibility of the two controls,
 * and the other ways to close the zoom go through imgZoom_Click() to keep them in step.
 */
#include "patterns/frm_patterns.h"

#include "core/frm_main.h"
#include "core/frm_pictures.h"
#include "core/look.h"
#include "core/program.h"
#include "core/sound_cues.h"
#include "core/widgets.h"

#include <QMouseEvent>

namespace qv {

frmPatterns::frmPatterns(Program& program, QWidget* parent)
    : ModalDialog(parent), program_(program)
{
    setObjectName("frmPatterns");
    setFixedSize(ClientWidth, ClientHeight);

    for (int k = 1; k <= PatternCount; ++k) {
        auto* picture = new ImageBox(this);
        picture->setObjectName(QString("Image1_%1").arg(k));
        // Six pictures to a row, with k counted from 1: k = 8 gives column 1 and row 1, so x = 104
        // and y = 96.
        picture->setGeometry(24 + 80 * ((k - 1) % 6), 8 + 88 * ((k - 1) / 6), 65, 81);
        picture->setPicture(StockPatternPicture(k));
        Image1[static_cast<size_t>(k - 1)] = picture;
        // k is captured by value, so each picture reports its own number after the loop has moved
        // on.
        connect(picture, &ImageBox::clicked, this, [this, k] { Image1_Click(k); });
    }

    // Made after the small pictures, so that they lie above them.
    imgZoom = new ImageBox(this);
    imgZoom->setObjectName("imgZoom");
    imgZoom->setGeometry(136, 80, 257, 305);
    imgZoom->hide();

    lblName = new ClickLabel("Cover All", this);
    lblName->setObjectName("lblName");
    lblName->setGeometry(136, 32, 257, 49);
    lblName->setFont(PointFont("Arial", 15.75));
    lblName->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblName->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblName->setLineWidth(1);
    // A label paints no background by default, and the small pictures beneath would show through.
    lblName->setAutoFillBackground(true);
    QPalette pal = lblName->palette();
    pal.setColor(QPalette::Window, DarkBlue);
    pal.setColor(QPalette::WindowText, Qt::white);
    lblName->setPalette(pal);
    lblName->hide();

    cmdOK = new PictureButton(this, ArtPicture("face_ok"), DarkBlue);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setGeometry(88, 400, 121, 57);
    cmdClose = new PictureButton(this, ArtPicture("face_cancel"), DarkBlue);
    cmdClose->setObjectName("cmdClose");
    cmdClose->setGeometry(296, 400, 129, 57);
    setTabOrder(cmdOK, cmdClose);
    setOpeningFocus(cmdClose);

    connect(imgZoom, &ImageBox::clicked, this, &frmPatterns::imgZoom_Click);
    connect(lblName, &ClickLabel::clicked, this, &frmPatterns::lblName_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmPatterns::cmdOK_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmPatterns::cmdClose_Click);
    setCloseRoad([this] { cmdClose_Click(); });

    for (int k = 1; k <= PatternCount; ++k)
        Image1[static_cast<size_t>(k - 1)]->setToolTip(patternName(k));
}

QString frmPatterns::patternName(int k) const
{
    // The list runs one row ahead of the pictures: pattern 1 has its name in row 2.
    return program_.gameList.row(k + 1).name;
}

void frmPatterns::Image1_Click(int k)
{
    // Small pictures not covered by the zoom can still be clicked. Such a click only closes the
    // zoom; choosing another pattern takes a second one.
    if (Zoomed) {
        imgZoom_Click();
        return;
    }
    imgZoom->setPicture(Image1[static_cast<size_t>(k - 1)]->picture());
    lblName->setText(patternName(k));
    lblName->show();
    imgZoom->show();
    Zoomed = true;
    PlayEffect(program_, program_.SndRibbit);
}

void frmPatterns::imgZoom_Click()
{
    imgZoom->hide();
    lblName->hide();
    Zoomed = false;
    PlayEffect(program_, program_.SndRibbit);
}

void frmPatterns::lblName_Click()
{
    imgZoom_Click();
}

void frmPatterns::frmPatterns_Click()
{
    // isHidden() tells whether the control itself was hidden, whatever the state of the dialog
    // around it.
    if (!imgZoom->isHidden())
        imgZoom_Click();
}

void frmPatterns::cmdOK_Click()
{
    if (imgZoom->isHidden())
        return;
    frmMain& main = program_.MainWindow();
    main.imgPattern->setPicture(imgZoom->picture());
    main.lblPattern->setText(lblName->text());
    done(QDialog::Accepted);
}

void frmPatterns::cmdClose_Click()
{
    done(QDialog::Rejected);
    program_.MainWindow().setFocus();
    PlayEffect(program_, program_.SndRibbit);
}

void frmPatterns::mousePressEvent(QMouseEvent* event)
{
    // The small pictures, the zoom and the name label accept their own presses, so a press on them
    // does not arrive here as a click on the form.
    click_.press(event);
}

void frmPatterns::mouseReleaseEvent(QMouseEvent* event)
{
    if (click_.release(event, rect()))
        frmPatterns_Click();
}

void frmPatterns::mouseDoubleClickEvent(QMouseEvent* event)
{
    click_.doubleClick(event);
}

}  // namespace qv
