/*
 * Builds the main window with its controls and menus, and routes its events to the handlers. The
 * constructor creates the controls first, then the menus, whose height the window size needs, and
 * installs the application-wide event filter only once both exist. From then on clicks and ticks
 * arrive through signal connections, while keys and moves over the client area come through
 * eventFilter. setRunLock and focusStartIfAvailable are shared by the code that starts and ends a
 * run of calls.
 */
#include "core/frm_main.h"

#include "core/frm_pictures.h"
#include "core/look.h"
#include "core/modal_dialog.h"
#include "core/program.h"
#include "core/widgets.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

namespace qv {

namespace {


// Returns the widget it was given, with its own type, so that creating, naming and storing a
// control fit in one expression.
template <typename W>
W* Named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

PictureBox* MakePicture(QWidget* parent, const char* name, const QRect& place, const QColor& back,
                        bool border = false)
{
    auto* box = Named(new PictureBox(parent, border), name);
    box->setGeometry(place);
    box->setBackColor(back);
    return box;
}

// Turns word wrap on for each label it styles; a label that must stay on one line has to switch it
// off afterwards, as lblGameNumber does.
QLabel* Styled(QLabel* label, const QFont& font, const QColor& text, Qt::Alignment align)
{
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, text);
    label->setPalette(pal);
    label->setAlignment(align);
    label->setWordWrap(true);
    return label;
}

}  // namespace

frmMain::frmMain(Program& program) : program_(program)
{
    setObjectName("frmMain");
    setWindowTitle(" Quorvane");
    setWindowIcon(QIcon(QPixmap::fromImage(ArtPicture("icon"))));
    setFocusPolicy(Qt::StrongFocus);
    buildControls();
    buildMenus();
    // The menu bar takes its height from the window, so that height is added on top to leave the
    // client area its full size.
    setFixedSize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
    qApp->installEventFilter(this);
    frmMain_Load();
}

frmMain::~frmMain()
{
    // Taken off before the child widgets are destroyed, so the events of that teardown no longer
    // pass through this window.
    qApp->removeEventFilter(this);
}

// Controls created later lie above earlier siblings, so the order here is also the stacking order:
// picZoom, once shown, covers picPan, which lies within its rectangle. Initial values are set
// before the signals are connected, so none of them sets off a handler.
void frmMain::buildControls()
{
    client = Named(new QWidget(this), "client");
    client->setFixedSize(ClientWidth, ClientHeight);
    SetBackColor(client, DarkBlue);
    client->setFont(PointFont("Arial", 9.75));
    // Without tracking, moves would arrive only while a button is held down, and frmMain_MouseMove
    // could not show the controls when the mouse merely passes over them.
    client->setMouseTracking(true);
    setCentralWidget(client);

    picBoard = MakePicture(client, "picBoard", {0, 0, 795, 257}, Qt::black, true);

    picPan = MakePicture(client, "picPan", {610, 280, 97, 100}, DarkBlue);
    imgBingo = Named(new ImageBox(picPan), "imgBingo");
    picPan->placeChild(imgBingo, 8, 35, 33, 33);

    picZoom = MakePicture(client, "picZoom", {536, 264, 249, 193}, Qt::white, true);
    // picletter and picNumber are hidden surfaces that DrawNumber prints on; imgLetter and
    // imgNumber, placed over the same part of the box, show the results.
    picletter = MakePicture(picZoom, "picletter", {}, Qt::white, true);
    picZoom->placeChild(picletter, 8, 16, 81, 113);
    picletter->setForeColor(DarkRed);
    picletter->setTextFont(PointFont("Times New Roman", 72));
    picletter->hide();
    picNumber = MakePicture(picZoom, "picNumber", {}, Qt::white, true);
    picZoom->placeChild(picNumber, 88, 16, 145, 113);
    picNumber->setForeColor(QColor(0x00, 0x00, 0xC0));
    picNumber->setTextFont(PointFont("Arial", 72));
    picNumber->hide();
    imgLetter = Named(new ImageBox(picZoom), "imgLetter");
    picZoom->placeChild(imgLetter, 8, 24, 97, 153);
    imgNumber = Named(new ImageBox(picZoom), "imgNumber");
    picZoom->placeChild(imgNumber, 104, 16, 137, 161);
    picZoom->hide();

    picLastCall = MakePicture(client, "picLastCall", {560, 408, 201, 41}, DarkBlue);
    picLastCall->setPicture(ArtPicture("lastcall"));

    picPayOut = MakePicture(client, "picPayOut", {8, 264, 361, 41}, DarkBlue);
    picPayOut->setForeColor(QColor(0x00, 0xFF, 0x00));
    picPayOut->setTextFont(PointFont("Arial", 21.75));
    picWinner = MakePicture(client, "picWinner", {8, 304, 361, 33}, DarkBlue);
    picWinner->setForeColor(QColor(0x00, 0xFF, 0xFF));
    picWinner->setTextFont(PointFont("Arial", 9.75));

    imgPattern = Named(new ImageBox(client), "imgPattern");
    imgPattern->setGeometry(376, 264, 153, 193);
    imgPattern->setPicture(StockPatternPicture(4));

    lblPattern = Named(new ClickLabel("One Line", client), "lblPattern");
    lblPattern->setGeometry(368, 465, 169, 40);
    Styled(lblPattern, PointFont("Arial", 12), Qt::white, Qt::AlignHCenter | Qt::AlignTop);
    lblPattern->setAutoFillBackground(true);
    lblPattern->hide();

    cmdStart = Named(new PictureButton(client, ArtPicture("face_start"), DarkBlue), "cmdStart");
    cmdStart->setGeometry(32, 352, 97, 49);
    cmdStop = Named(new PictureButton(client, ArtPicture("face_stop"), QColor(0xFF, 0xFF, 0x00)), "cmdStop");
    cmdStop->setGeometry(24, 416, 121, 57);
    // There is nothing to stop yet; cmdStart_Click enables the button when it begins a timed run.
    cmdStop->setEnabled(false);

    picSpeed = MakePicture(client, "picSpeed", {176, 352, 97, 25}, DarkBlue);
    picSpeed->setPicture(ArtPicture("speed"));
    picF = MakePicture(client, "picF", {152, 376, 25, 33}, DarkBlue);
    picF->setPicture(ArtPicture("letter_f"));
    HScroll1 = Named(new HorizontalBar(client), "HScroll1");
    HScroll1->setGeometry(184, 384, 65, 17);
    // The value is the time between two calls in milliseconds, so a move to the right slows the
    // game down, from the F at the left end to the S at the right. At 500 a number comes every
    // half second, and one arrow step makes that 550.
    HScroll1->setRange(1, 10000);
    HScroll1->setSingleStep(50);
    HScroll1->setPageStep(250);
    // Set while valueChanged is still unconnected, so this start value is neither written to the
    // settings file nor heard as a cue.
    HScroll1->setValue(500);
    // A drag changes the speed once, when the thumb is let go: every change writes Speed to the
    // settings file and plays a cue, which a drag through every value on its way would repeat.
    HScroll1->setTracking(false);
    picS = MakePicture(client, "picS", {256, 376, 25, 33}, DarkBlue);
    picS->setPicture(ArtPicture("letter_s"));

    lblGameNumberInfo = Named(new ClickLabel("Game Number:", client), "lblGameNumberInfo");
    lblGameNumberInfo->setGeometry(200, 464, 121, 41);
    Styled(lblGameNumberInfo, PointFont("Arial", 14.25), QColor(0xFF, 0xFF, 0x00), Qt::AlignHCenter | Qt::AlignTop);
    lblGameNumber = Named(new ClickLabel("1", client), "lblGameNumber");
    lblGameNumber->setGeometry(312, 464, 73, 41);
    Styled(lblGameNumber, PointFont("Arial", 27.75), Qt::white, Qt::AlignLeft | Qt::AlignTop);
    // Undoes the wrap that Styled turned on, so the number stays on a single line.
    lblGameNumber->setWordWrap(false);

    picTitle = MakePicture(client, "picTitle", {8, 488, 169, 25}, DarkBlue);
    picTitle->setPicture(ArtPicture("title"));
    picCopyRight = MakePicture(client, "picCopyRight", {168, 488, 25, 25}, DarkBlue);
    picCopyRight->setPicture(ArtPicture("copyright"));
    // Shares the exact rectangle of picTitle and starts hidden; the mouse move handlers show one
    // or the other.
    picPelmark = MakePicture(client, "picPelmark", {8, 488, 169, 25}, DarkBlue);
    picPelmark->setPicture(ArtPicture("credit"));
    picPelmark->hide();

    Picture1 = MakePicture(client, "Picture1", {176, 264, 169, 209}, DarkBlue, true);
    Picture1->hide();

    Timer1 = Named(new QTimer(this), "Timer1");
    // The timer is only prepared here. cmdStart_Click sets an interval of its own before it starts
    // it.
    Timer1->setInterval(500);

    setTabOrder(cmdStart, cmdStop);
    setTabOrder(cmdStop, HScroll1);

    // Only the controls below report mouse moves; a move over any other control stops there.
    for (QWidget* child : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setAttribute(Qt::WA_NoMousePropagation);
    // These five have movedTo connected below. Since moves no longer travel up from a child to the
    // client area, each has to report its own.
    picTitle->setTracksMouse(true);
    picBoard->setTracksMouse(true);
    picWinner->setTracksMouse(true);
    lblPattern->setTracksMouse(true);
    lblGameNumberInfo->setTracksMouse(true);

    connect(cmdStart, &QPushButton::clicked, this, &frmMain::cmdStart_Click);
    connect(cmdStop, &QPushButton::clicked, this, &frmMain::cmdStop_Click);
    connect(Timer1, &QTimer::timeout, this, &frmMain::Timer1_Timer);
    connect(HScroll1, &QScrollBar::valueChanged, this, &frmMain::HScroll1_Change);
    connect(picTitle, &PictureBox::movedTo, this, &frmMain::picTitle_MouseMove);
    connect(picBoard, &PictureBox::movedTo, this, &frmMain::picBoard_MouseMove);
    connect(picWinner, &PictureBox::movedTo, this, &frmMain::picWinner_MouseMove);
    connect(lblPattern, &ClickLabel::movedTo, this, &frmMain::lblPattern_MouseMove);
    connect(lblGameNumberInfo, &ClickLabel::movedTo, this, &frmMain::lblGameNumberInfo_MouseMove);
    connect(lblGameNumber, &ClickLabel::clicked, this, &frmMain::lblGameNumber_Click);
    connect(lblGameNumberInfo, &ClickLabel::clicked, this, &frmMain::lblGameNumberInfo_Click);
    connect(picPayOut, &PictureBox::clicked, this, &frmMain::picPayOut_Click);
    connect(picWinner, &PictureBox::clicked, this, &frmMain::picWinner_Click);
    connect(imgPattern, &ImageBox::clicked, this, &frmMain::imgPattern_Click);
}

// Creates the menus in the order in which they appear and gives each option its starting mark
// before any handler is connected. Sound effects, AutoPlay, the pattern display and the hiding of
// controls start on; the caller and the zoom start off.
void frmMain::buildMenus()
{
    QMenuBar* bar = menuBar();
    auto item = [](QMenu* menu, const char* name, const QString& caption, bool checkable = false,
                   bool checked = false) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(checkable);
        action->setChecked(checked);
        return action;
    };
    auto* marks = new MenuMarkStyle;
    // QWidget::setStyle does not take ownership, so the window is made the owner of the one style
    // that all these menus share.
    marks->setParent(this);
    auto menu = [marks](QWidget* parent, const char* name, const QString& caption) {
        auto* m = new QMenu(caption, parent);
        m->setStyle(marks);
        m->setObjectName(QString::fromLatin1(name));
        // A menu and the action that stands for it in its parent are separate objects. Both get
        // the same name, so a lookup by name must also give the type.
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        return m;
    };

    mnuGame = menu(bar, "mnuGame", "Game");
    mnuEnterPayOut = item(mnuGame, "mnuEnterPayOut", "Enter PayOut Amount");
    mnuEnterWinner = item(mnuGame, "mnuEnterWinner", "Enter Winner Name");
    mnuGame->addSeparator()->setObjectName("mnuDash1");
    mnuReset = item(mnuGame, "mnuReset", "Reset Game");
    mnuSavedGames = item(mnuGame, "mnuSavedGames", "Show Saved Games");
    mnuSavedGamesClear = item(mnuGame, "mnuSavedGamesClear", "Clear Saved Games");
    mnuGame->addSeparator()->setObjectName("mnuLine1");
    mnuExit = item(mnuGame, "mnuExit", "Exit");
    bar->addMenu(mnuGame);

    mnuOptions = menu(bar, "mnuOptions", "Options");
    mnuSoundEffects = menu(mnuOptions, "mnuSoundEffects", "Sound Effects");
    // No action group ties On to Off, here or in the other pairs, so marking one does not clear
    // the other; the handlers have to set both.
    mnuSoundEffectsOn = item(mnuSoundEffects, "mnuSoundEffectsOn", "On", true, true);
    mnuSoundEffectsOff = item(mnuSoundEffects, "mnuSoundEffectsOff", "Off", true);
    mnuOptions->addMenu(mnuSoundEffects);
    mnuOptions->addSeparator()->setObjectName("mnuDash2");
    mnuAutoPlay = menu(mnuOptions, "mnuAutoPlay", "AutoPlay");
    mnuAutoPlayOn = item(mnuAutoPlay, "mnuAutoPlayOn", "On", true, true);
    mnuAutoPlayOff = item(mnuAutoPlay, "mnuAutoPlayOff", "Off", true);
    mnuOptions->addMenu(mnuAutoPlay);
    mnuOptions->addSeparator()->setObjectName("mnuDash3");
    mnuCaller = menu(mnuOptions, "mnuCaller", "Caller");
    mnuCallerOn = item(mnuCaller, "mnuCallerOn", "On", true);
    mnuCallerOff = item(mnuCaller, "mnuCallerOff", "Off", true, true);
    mnuOptions->addMenu(mnuCaller);
    mnuOptions->addSeparator()->setObjectName("mnuDash6");
    mnuZoom = item(mnuOptions, "mnuZoom", "Zoom Last Number", true);
    mnuOptions->addSeparator()->setObjectName("mnuDash7");
    mnuHideButtons = item(mnuOptions, "mnuHideButtons", "Hide Controls", true, true);
    bar->addMenu(mnuOptions);

    mnuPatterns = menu(bar, "mnuPatterns", "Patterns");
    mnuPatternDisplay = item(mnuPatterns, "mnuPatternDisplay", "Display All Patterns");
    mnuPatternDesign = item(mnuPatterns, "mnuPatternDesign", "Design Pattern");
    mnuPattern = menu(mnuPatterns, "mnuPattern", "Pattern Display");
    mnuPatternOn = item(mnuPattern, "mnuPatternOn", "On", true, true);
    mnuPatternOff = item(mnuPattern, "mnuPatternOff", "Off", true);
    mnuPatterns->addMenu(mnuPattern);
    bar->addMenu(mnuPatterns);

    // An action placed directly in the bar, without a menu, so one click opens the print window.
    mnuPrintCards = bar->addAction("Print Cards");
    mnuPrintCards->setObjectName("mnuPrintCards");

    mnuHelp = menu(bar, "mnuHelp", "Help");
    mnuHelpScreen = item(mnuHelp, "mnuHelpScreen", "Help Screen");
    mnuAbout = item(mnuHelp, "mnuAbout", "About Quorvane");
    bar->addMenu(mnuHelp);

    // A click on a check-mark item reaches its handler with the mark as it was before the click,
    // so the handlers read the option's state and set the marks themselves.
    auto onClick = [this](QAction* action, void (frmMain::*handler)()) {
        // Qt flips a checkable action before it emits triggered, and the lambda flips it back.
        // With mnuZoom off, a click turns it on, this turns it off again, and the handler sees it
        // off as it was before the click. setChecked does not emit triggered, so the handler runs
        // once per click.
        connect(action, &QAction::triggered, this, [this, action, handler] {
            if (action->isCheckable())
                action->setChecked(!action->isChecked());
            (this->*handler)();
        });
    };
    onClick(mnuSoundEffectsOn, &frmMain::mnuSoundEffectsOn_Click);
    onClick(mnuSoundEffectsOff, &frmMain::mnuSoundEffectsOff_Click);
    onClick(mnuAutoPlayOn, &frmMain::mnuAutoPlayOn_Click);
    onClick(mnuAutoPlayOff, &frmMain::mnuAutoPlayOff_Click);
    onClick(mnuCallerOn, &frmMain::mnuCallerOn_Click);
    onClick(mnuCallerOff, &frmMain::mnuCallerOff_Click);
    onClick(mnuZoom, &frmMain::mnuZoom_Click);
    onClick(mnuHideButtons, &frmMain::mnuHideButtons_Click);
    onClick(mnuPatternOn, &frmMain::mnuPatternOn_Click);
    onClick(mnuPatternOff, &frmMain::mnuPatternOff_Click);
    // These items carry no check mark, so they need no restoring and connect straight to their
    // handlers.
    connect(mnuReset, &QAction::triggered, this, &frmMain::mnuReset_Click);
    connect(mnuExit, &QAction::triggered, this, &frmMain::mnuExit_Click);
    connect(mnuSavedGames, &QAction::triggered, this, &frmMain::mnuSavedGames_Click);
    connect(mnuSavedGamesClear, &QAction::triggered, this, &frmMain::mnuSavedGamesClear_Click);
    connect(mnuEnterPayOut, &QAction::triggered, this, &frmMain::mnuEnterPayOut_Click);
    connect(mnuEnterWinner, &QAction::triggered, this, &frmMain::mnuEnterWinner_Click);
    connect(mnuPatternDisplay, &QAction::triggered, this, &frmMain::mnuPatternDisplay_Click);
    connect(mnuPatternDesign, &QAction::triggered, this, &frmMain::mnuPatternDesign_Click);
    connect(mnuPrintCards, &QAction::triggered, this, &frmMain::mnuPrintCards_Click);
    connect(mnuAbout, &QAction::triggered, this, &frmMain::mnuAbout_Click);
    connect(mnuHelpScreen, &QAction::triggered, this, &frmMain::mnuHelpScreen_Click);
}

void frmMain::frmMain_Load()
{
    placeOnScreen();
}

// Centres the window across its screen and puts it at the top edge. The screen's own offset is
// added because screens share one coordinate space: on a screen that starts at x 1920 and is 1920
// wide, a window 800 wide goes to 1920 + 560 = 2480. Without any screen the window stays where it
// is.
void frmMain::placeOnScreen()
{
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect area = s->geometry();
    const int outerWidth = frameGeometry().width();
    move(area.x() + (area.width() - outerWidth) / 2, area.y());
}

// Passing false locks the controls for a run and true gives them back. cmdStop is left alone,
// since it must work during the run. Disabling a menu's title action closes off the whole menu,
// the items inside keeping their own state.
void frmMain::setRunLock(bool enabled)
{
    cmdStart->setEnabled(enabled);
    mnuGame->menuAction()->setEnabled(enabled);
    mnuOptions->menuAction()->setEnabled(enabled);
    mnuPatterns->menuAction()->setEnabled(enabled);
    mnuHelp->menuAction()->setEnabled(enabled);
}

void frmMain::focusStartIfAvailable()
{
    // Asks isHidden rather than isVisible, because a button counts as not visible while its window
    // is not yet shown, though nobody has hidden it.
    if (cmdStart->isEnabled() && !cmdStart->isHidden())
        cmdStart->setFocus();
}

// Returning true ends an event here; false lets it go on to its receiver. Only keys that
// frmMain_KeyDown handled are held back.
bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    // Installed once, on the application: it sees the moves over the client area and every key.
    if (watched == client && event->type() == QEvent::MouseMove) {
        // The position is relative to the client widget, the same coordinates in which the
        // controls are placed, so the handler can compare it with their places directly.
        frmMain_MouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
        return false;
    }
    // Runs for any widget of the application that is hidden, dialogs included, and leaves it to
    // ActivateOpenerOf to sort them out. The isWidgetType test is what makes the cast below it
    // valid.
    if (event->type() == QEvent::Hide && watched->isWidgetType())
        ActivateOpenerOf(static_cast<QWidget*>(watched));
    if (event->type() == QEvent::KeyPress && keyPreview_) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Keys meant for a dialog are left alone, because the widget's top-level window is then
        // the dialog. The same holds for an open menu, which is a window of its own, so Escape
        // closes the menu instead of leaving the program.
        if (widget && widget->window() == this) {
            if (frmMain_KeyDown(static_cast<QKeyEvent*>(event)->key()))
                return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // Runs before the close is accepted, while the window and its controls still exist. It cannot
    // refuse the close, as the event is accepted whatever it did.
    frmMain_QueryUnload();
    event->accept();
}

void frmMain::changeEvent(QEvent* event)
{
    // The event comes both when the window gains and when it loses activation; only the gain
    // counts. frmMain_Activate then gives the window the focus, which leads through focusInEvent
    // and frmMain_GotFocus to cmdStart, if that button is enabled and not hidden.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        frmMain_Activate();
    QMainWindow::changeEvent(event);
}

void frmMain::focusInEvent(QFocusEvent* event)
{
    // The base class handles the event first, because frmMain_GotFocus may at once pass the focus
    // on to cmdStart.
    QMainWindow::focusInEvent(event);
    frmMain_GotFocus();
}

}  // namespace qv
