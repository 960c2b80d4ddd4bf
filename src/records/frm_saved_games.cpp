/*
 * Shows the numbers of one game at a time in a modal viewer, chosen with a scroll bar.
 * mnuSavedGames_Click builds the viewer, sets the bar to the main form's game number, fills the
 * list by calling HScroll1_Change itself and then runs the dialog. After that, changes of the bar
 * arrive at HScroll1_Change through the signal; it takes the current game from program_.Called and
 * other games from their files through listSavedGame.
 */
#include "records/frm_saved_games.h"

#include "core/frm_main.h"
#include "core/frm_pictures.h"
#include "core/game.h"
#include "core/game_list.h"
#include "core/look.h"
#include "core/program.h"
#include "core/sound_cues.h"
#include "core/widgets.h"
#include "platform/files.h"
#include "platform/text.h"

#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace qv {

QStringList SavedGameItems(const QByteArray& text)
{
    QStringList items;
    for (const QByteArray& item : ReadItems(text))
        items.append(DecodeText(item));
    return items;
}

frmSavedGames::frmSavedGames(Program& program, QWidget* parent)
    : ModalDialog(parent), program_(program)
{
    setObjectName("frmSavedGames");
    setFixedSize(ClientWidth, ClientHeight);
    setFont(PointFont("Arial", 9.75));

    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    List1->setGeometry(8, 8, 153, 270);
    List1->setFont(PointFont("Arial", 12));
    List1->setSortingEnabled(false);

    lblGame = new QLabel("Game Number:", this);
    lblGame->setObjectName("lblGame");
    lblGame->setGeometry(0, 288, 177, 25);
    lblGame->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    lblGameNumber = new QLabel("1", this);
    lblGameNumber->setObjectName("lblGameNumber");
    lblGameNumber->setGeometry(64, 312, 49, 41);
    lblGameNumber->setAlignment(Qt::AlignCenter);
    lblGameNumber->setFont(PointFont("Arial", 20.25));
    lblGameNumber->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblGameNumber->setLineWidth(1);
    QPalette pal = lblGameNumber->palette();
    pal.setColor(QPalette::WindowText, DarkRed);
    lblGameNumber->setPalette(pal);

    HScroll1 = new HorizontalBar(this);
    HScroll1->setObjectName("HScroll1");
    HScroll1->setGeometry(52, 360, 73, 17);
    // The upper end of 100 lasts only until mnuSavedGames_Click replaces it; the lower end of 1
    // stays.
    HScroll1->setRange(1, 100);
    HScroll1->setValue(1);
    HScroll1->setSingleStep(1);
    HScroll1->setPageStep(1);
    // A drag takes effect when the thumb is released.
    HScroll1->setTracking(false);

    cmdCancel = new PictureButton(this, ArtPicture("face_cancel"), DarkBlue);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setGeometry(32, 400, 105, 49);

    lblGame->setFocusPolicy(Qt::NoFocus);
    lblGameNumber->setFocusPolicy(Qt::NoFocus);
    setTabOrder(cmdCancel, List1);
    setTabOrder(List1, HScroll1);
    setOpeningFocus(cmdCancel);

    connect(HScroll1, &QScrollBar::valueChanged, this, &frmSavedGames::HScroll1_Change);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSavedGames::cmdCancel_Click);
    setCloseRoad([this] { cmdCancel_Click(); });
}

// Adds rows without clearing, so the caller empties List1 first. True means that the file was
// read, even when it held no items.
bool frmSavedGames::listSavedGame(int number)
{
    const QString path = ResolveFile(SavedGamePath(program_, number));
    if (path.isEmpty())
        return false;
    // A game holds at most 75 numbers: no more of a file than that fills is read or listed, so
    // any file, however large, answers as quickly as a saved game.
    const std::optional<QByteArray> text = ReadRegularFileStart(path, SavedGameBytesRead);
    if (!text)
        return false;
    const QStringList items = SavedGameItems(*text);
    // first() must not be asked for more items than the list has, so a short game passes its own
    // size.
    List1->addItems(items.first(std::min<qsizetype>(items.size(), SavedGameRowsShown)));
    return true;
}

void frmSavedGames::HScroll1_Change(int value)
{
    List1->clear();
    lblGameNumber->setText(QString::number(value));
    // Called is indexed by the number itself, so the current game lists in ascending order, not in
    // the order of calling: flags set for 12, 3 and 70 show as 3, 12, 70.
    if (value == program_.GameNumber) {
        for (int i = 1; i <= 75; ++i)
            if (program_.Called[static_cast<size_t>(i)] == 1)
                List1->addItem(QString::number(i));
    } else if (!listSavedGame(value)) {
        // A file that is missing, or cannot be read, shows as an empty list without a sound.
        return;
    }
    // The first fill runs before the dialog is shown and so stays silent.
    if (isVisible())
        PlayEffect(program_, program_.SndRibbit);
}

void frmSavedGames::cmdCancel_Click()
{
    done(QDialog::Rejected);
    PlayEffect(program_, program_.SndTicTicTic);
}

void frmMain::mnuSavedGames_Click()
{
    if (program_.EndBegun())
        return;

    frmSavedGames viewer(program_, this);
    bool ok = false;
    int shown = lblGameNumber->text().toInt(&ok);
    if (!ok)
        shown = program_.GameNumber;
    // A label reading 0 or less would fall below the bar's lower end.
    shown = std::max(shown, 1);
    {
        // The opening shows its game once, below, while the viewer is still hidden.
        const QSignalBlocker quiet(viewer.HScroll1);
        // The maximum goes first because the bar clamps its value: game 150 set against the
        // initial range would end up as 100. It also limits browsing to games 1 to 150.
        viewer.HScroll1->setMaximum(shown);
        viewer.HScroll1->setValue(shown);
    }
    // Called directly, since the signal is blocked above and a bar already at 1 would not report a
    // change for game 1 anyway.
    viewer.HScroll1_Change(viewer.HScroll1->value());
    ShowModal(program_, viewer);
}

void frmMain::lblGameNumber_Click()
{
    if (cmdStart->isEnabled())
        mnuSavedGames_Click();
}

void frmMain::lblGameNumberInfo_Click()
{
    mnuSavedGames_Click();
}

}  // namespace qv
