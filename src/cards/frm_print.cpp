/*
 * Builds the window that shows a sheet of two cards and lets the user print it, replace it or
 * leave. The constructor lays out the controls and loads the cell geometry last, so ClearCards and
 * MakeCards can run on the window as soon as it exists. Printing renders the window itself, with
 * the button strip hidden, and hands that picture to printPage. Keys are caught by an event filter
 * on the application, ahead of the control that has the focus.
 */
#include "cards/frm_print.h"

#include "core/frm_main.h"
#include "core/frm_pictures.h"
#include "core/look.h"
#include "core/program.h"
#include "core/sound_cues.h"
#include "core/widgets.h"

#include <QApplication>
#include <QKeyEvent>

namespace qv {

namespace {

const QColor PaleBlue(0xC0, 0xC0, 0xFF);

}  // namespace

frmPrint::frmPrint(Program& program, QWidget* parent)
    : ModalDialog(parent), program_(program)
{
    setObjectName("frmPrint");
    setFixedSize(ClientWidth, ClientHeight);
    setFont(PointFont("Arial", 9.75));
    SetBackColor(this, Qt::white);

    // Slot 0 of imgCard stays null so that card numbers index the array directly. Card 1 ends at 4
    // + 385 = 389, which leaves a gap of three pixels before card 2 at 392.
    for (int c = 1; c <= 2; ++c) {
        auto* card = new ImageBox(this);
        card->setObjectName(QString("imgCard(%1)").arg(c));
        card->setGeometry(c == 1 ? 4 : 392, 8, 385, 481);
        card->setFocusPolicy(Qt::NoFocus);
        imgCard[static_cast<size_t>(c)] = card;
    }

    picCommands = new PictureBox(this);
    picCommands->setObjectName("picCommands");
    picCommands->setGeometry(8, 496, 769, 65);
    picCommands->setBackColor(PaleBlue);
    picCommands->setFocusPolicy(Qt::StrongFocus);

    cmdPrint = new PictureButton(picCommands, ArtPicture("face_print"), DarkBlue);
    cmdPrint->setObjectName("cmdPrint");
    picCommands->placeChild(cmdPrint, 104, 0, 105, 49);
    cmdReset = new PictureButton(picCommands, ArtPicture("face_reset"), DarkBlue);
    cmdReset->setObjectName("cmdReset");
    picCommands->placeChild(cmdReset, 320, 0, 113, 49);
    cmdCancel = new PictureButton(picCommands, ArtPicture("face_cancel"), DarkBlue);
    cmdCancel->setObjectName("cmdCancel");
    picCommands->placeChild(cmdCancel, 544, 0, 113, 49);

    picCard = new PictureBox(this, true);
    picCard->setObjectName("picCard");
    picCard->resize(385, 481);
    picCard->setFocusPolicy(Qt::NoFocus);
    picCard->hide();
    for (int i = 1; i <= 2; ++i) {
        auto* layer = new PictureBox(this);
        layer->setObjectName(QString("picNumber(%1)").arg(i));
        layer->resize(55, 55);
        layer->setFocusPolicy(Qt::NoFocus);
        layer->setTextFont(PointFont("Arial", 20));
        layer->setBackColor(i == 1 ? Qt::black : Qt::white);
        layer->hide();
        picNumber[static_cast<size_t>(i)] = layer;
    }

    setTabOrder(picCommands, cmdPrint);
    setTabOrder(cmdPrint, cmdReset);
    setTabOrder(cmdReset, cmdCancel);
    setOpeningFocus(picCommands);
    // It takes the main window's place as it loads.
    keepOwnPlace();

    // The lambda lets the default deadline apply; a std::function holding the function itself
    // would lose its default argument.
    printPage = [](const QImage& image) { return PrintOnDefaultPrinter(image); };

    connect(cmdPrint, &QPushButton::clicked, this, &frmPrint::cmdPrint_Click);
    connect(cmdReset, &QPushButton::clicked, this, &frmPrint::cmdReset_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPrint::cmdCancel_Click);
    setCloseRoad([this] { cmdCancel_Click(); });
    qApp->installEventFilter(this);

    frmPrint_Load();
}

void frmPrint::frmPrint_Load()
{
    if (frmMain* main = program_.mainWindowIfCreated())
        move(main->pos());
    keyPreview_ = true;
    // Built once per window: cmdReset_Click makes new sheets on the same geometry.
    InitCardPositions(*this);
}

// A new QImage holds undefined pixels, so it is filled with white before the widgets are rendered
// over it.
QImage frmPrint::windowImage()
{
    QImage image(size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    render(&image);
    return image;
}

void frmPrint::cmdPrint_Click()
{
    QWidget* focused = focusWidget();
    // The render leaves hidden children out, so the buttons do not appear on the page.
    picCommands->hide();
    if (printPage && printPage(windowImage())) {
        cmdPrint->setEnabled(false);
        PlayEffect(program_, program_.SndSelect);
    }
    picCommands->show();
    // Hiding the strip took the focus from its controls; it goes back where it was.
    if (focused && focused->isEnabled() && focused->isVisible())
        focused->setFocus();
    else
        picCommands->setFocus();
}

// The clearing must come first. Two cards take 10 of the 15 numbers in each column, so a second
// sheet would find only 5 left there and DrawFreeNumber would soon return 0.
void frmPrint::cmdReset_Click()
{
    ClearCards(*this);
    MakeCards(*this);
    cmdPrint->setEnabled(true);
    PlayEffect(program_, program_.SndAutoPlay);
}

void frmPrint::cmdCancel_Click()
{
    done(QDialog::Rejected);
    PlayEffect(program_, program_.SndRibbit);
}

// Space closes the window even when a button has the focus, because eventFilter consumes the key
// before the button sees it. The closing keys skip the sound that cmdCancel_Click plays.
bool frmPrint::frmPrint_KeyDown(int key)
{
    if (!keyPreview_)
        return false;
    switch (key) {
    case Qt::Key_P:
        cmdPrint_Click();
        return true;
    case Qt::Key_Space:
    case Qt::Key_C:
    case Qt::Key_Escape:
        done(QDialog::Rejected);
        return true;
    default:
        return false;
    }
}

bool frmPrint::eventFilter(QObject* watched, QEvent* event)
{
    // Once the window is closed a key on its way to it goes on to the window active now.
    if (event->type() == QEvent::KeyPress && keyPreview_ && isVisible()) {
        // The filter sees the events of the whole application, so it acts only on widgets that
        // belong to this window; an object that is no widget fails the cast and passes through.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this && frmPrint_KeyDown(static_cast<QKeyEvent*>(event)->key()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace qv
