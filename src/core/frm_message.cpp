/*
 * Asks a yes-or-no question and passes the answer back through Tags rather than through the
 * dialog's result. AskConfirmation stores the request name in the box's Tag and waits in
 * ShowModal. OK uses that name to choose which menu item of the main window gets "Yes", and
 * AskConfirmation then reads the item it was given. Request name and item must therefore match:
 * "Reset" with mnuReset, "Clear" with mnuSavedGamesClear.
 */
#include "core/frm_message.h"

#include "core/frm_main.h"
#include "core/frm_pictures.h"
#include "core/look.h"
#include "core/program.h"
#include "core/sound_cues.h"
#include "core/widgets.h"

#include <QAction>
#include <QLabel>

namespace qv {

frmMessage::frmMessage(Program& program, QWidget* parent)
    : ModalDialog(parent, DialogBorder::Sizeable), program_(program)
{
    setObjectName("frmMessage");
    resize(308, 219);
    setFont(PointFont("Arial", 9.75));
    SetBackColor(this, QColor(0xC0, 0xC0, 0xC0));

    lblMessage = MakeMessageLabel(this);

    cmdOK = new PictureButton(this, ArtPicture("face_ok"), DarkBlue);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setGeometry(24, 160, 113, 49);
    cmdCancel = new PictureButton(this, ArtPicture("face_cancel"), DarkBlue);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setGeometry(168, 160, 105, 49);
    setTabOrder(cmdOK, cmdCancel);
    setOpeningFocus(cmdOK);

    connect(cmdOK, &QPushButton::clicked, this, &frmMessage::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmMessage::cmdCancel_Click);
    // Closed any other way, the box answers No.
    setCloseRoad([this] { cmdCancel_Click(); });
}

void frmMessage::setMessageFontPoints(double points)
{
    lblMessage->setFont(PointFont("Arial", points));
}

// The Tag is written before done() ends the dialog, because the waiting caller reads it next. Any
// other request name writes nothing, so even OK then counts as No.
void frmMessage::cmdOK_Click()
{
    if (frmMain* main = program_.mainWindowIfCreated()) {
        const QString request = Tag(this);
        if (request == QLatin1String("Reset"))
            SetTag(main->mnuReset, "Yes");
        else if (request == QLatin1String("Clear"))
            SetTag(main->mnuSavedGamesClear, "Yes");
    }
    done(QDialog::Accepted);
    if (frmMain* main = program_.mainWindowIfCreated())
        main->setFocus();
}

void frmMessage::cmdCancel_Click()
{
    done(QDialog::Rejected);
    if (frmMain* main = program_.mainWindowIfCreated())
        main->setFocus();
}

Answer AskConfirmation(Program& program, QAction* askingItem, const QString& requestName, const QString& message,
                       double fontPoints)
{
    frmMessage box(program, program.mainWindowIfCreated());
    box.setMessageFontPoints(fontPoints);
    box.lblMessage->setText(message);
    SetTag(&box, requestName);
    // Cancel leaves the item's Tag alone, so a "Yes" left from an earlier request would be read as
    // this answer if it stayed here.
    SetTag(askingItem, QString());
    PlayEffect(program, program.SndAutoPlay);
    if (ShowModal(program, box) == Waited::Ended)
        return Answer::Ended;
    // Any non-empty Tag counts as Yes.
    return Tag(askingItem).isEmpty() ? Answer::No : Answer::Yes;
}

}  // namespace qv
