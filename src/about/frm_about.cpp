/*
 * Builds the About box, a fixed-size modal dialog of pictures, a version line and a notice, and
 * opens it from the main window's menu. mnuAbout_Click makes a fresh box on the stack for each
 * opening; its constructor creates the controls and then has frmAbout_Load fill the two labels.
 * The Cancel button and the close road given to ModalDialog both lead to cmdCancel_Click. The
 * version comes from the QV_VERSION macro, without which the build stops.
 */
#include "about/frm_about.h"

#include "core/frm_main.h"
#include "core/frm_pictures.h"
#include "core/look.h"
#include "core/program.h"
#include "core/sound_cues.h"
#include "core/widgets.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStringList>

#ifndef QV_VERSION
#error "QV_VERSION must name the version the program is built as"
#endif

namespace qv {

namespace {

const char* const Notice =
    "Quorvane draws the numbers of a bingo game at random, marks each one on the board and "
    "announces it. The caller stays in charge of the game: check every winning card against "
    "the board before a prize is paid.\n\n"
    "Where bingo is played for money or prizes it is often regulated by law; make sure your "
    "game is allowed before you run it. This program is provided as it is, without warranty "
    "of any kind.";

// The picture belongs to `box` through Qt's parent ownership, so callers keep a plain pointer and
// never delete it.
PictureBox* MakePicture(QWidget* box, const char* name, const QRect& place, const char* art)
{
    auto* picture = new PictureBox(box);
    picture->setObjectName(QString::fromLatin1(name));
    picture->setGeometry(place);
    picture->setBackColor(DarkBlue);
    picture->setPicture(ArtPicture(QString::fromLatin1(art)));
    return picture;
}

}  // namespace

QString ProgramVersion()
{
    return QStringLiteral(QV_VERSION);
}

QString VersionText(const QString& version)
{
    const QStringList fields = version.split('.');
    // The bounds check keeps a short version from indexing past the list, and toInt() returns 0
    // for text that is not a number, such as "3b".
    auto field = [&fields](qsizetype i) { return i < fields.size() ? fields[i].trimmed().toInt() : 0; };
    return QString("Version %1.%2.%3").arg(field(0)).arg(field(1)).arg(field(3));
}

frmAbout::frmAbout(Program& program, QWidget* parent)
    : ModalDialog(parent), program_(program)
{
    setObjectName("frmAbout");
    setWindowTitle(QString());
    setFixedSize(ClientWidth, ClientHeight);
    // Child widgets inherit this font, so lblWarning uses it while lblVersion sets a larger one of
    // its own.
    setFont(PointFont("Arial", 9.75));
    SetBackColor(this, DarkBlue);

    picTitle = MakePicture(this, "picTitle", {48, 8, 169, 49}, "about_title");
    picCopyRight = MakePicture(this, "picCopyRight", {208, 8, 33, 33}, "about_circle_c");
    picFarm = MakePicture(this, "picFarm", {368, 8, 57, 49}, "about_farm");

    lblVersion = new QLabel(this);
    lblVersion->setObjectName("lblVersion");
    lblVersion->setGeometry(8, 56, 241, 33);
    lblVersion->setFont(PointFont("Arial", 12));
    lblVersion->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette white = lblVersion->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    lblVersion->setPalette(white);

    lblWarning = new QLabel(this);
    lblWarning->setObjectName("lblWarning");
    lblWarning->setGeometry(8, 120, 497, 145);
    lblWarning->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblWarning->setLineWidth(1);
    lblWarning->setMargin(6);
    lblWarning->setWordWrap(true);
    lblWarning->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A label does not normally paint its own background; without this the white Window colour set
    // below would not cover the dark blue of the box.
    lblWarning->setAutoFillBackground(true);
    QPalette paper = lblWarning->palette();
    paper.setColor(QPalette::Window, Qt::white);
    paper.setColor(QPalette::WindowText, Qt::black);
    lblWarning->setPalette(paper);

    cmdCancel = new PictureButton(this, ArtPicture("face_cancel"), DarkBlue);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setGeometry(192, 280, 121, 49);

    // Cancel is the only control that takes the focus, so it is first and last in the tab order.
    lblVersion->setFocusPolicy(Qt::NoFocus);
    lblWarning->setFocusPolicy(Qt::NoFocus);
    setOpeningFocus(cmdCancel);

    connect(cmdCancel, &QPushButton::clicked, this, &frmAbout::cmdCancel_Click);
    setCloseRoad([this] { cmdCancel_Click(); });

    // Must come after both labels exist, because it writes straight through their pointers.
    frmAbout_Load();
}

void frmAbout::frmAbout_Load()
{
    lblWarning->setText(QString::fromUtf8(Notice));
    lblVersion->setText(VersionText(ProgramVersion()));
}

void frmAbout::cmdCancel_Click()
{
    // The box is closed before the sound is started, so it does not stay on screen while the
    // effect is begun.
    done(QDialog::Rejected);
    PlayEffect(program_, program_.SndRibbit);
}

void frmMain::mnuAbout_Click()
{
    // The Help menu is locked while a draw or an auto-play run is going.
    if (program_.EndBegun() || !mnuHelp->menuAction()->isEnabled())
        return;

    // A local with this window as parent: it is destroyed when the handler returns, which also
    // takes it off the parent's child list, so it is not deleted twice.
    frmAbout box(program_, this);
    PlayEffect(program_, program_.SndRibbit);
    ShowModal(program_, box);
}

}  // namespace qv
