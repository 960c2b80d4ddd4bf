#pragma once

#include <QMainWindow>
#include <QPointer>

#include <functional>

class QAction;
class QMenu;
class QScrollBar;
class QTimer;

namespace qv {

class Program;
class PictureBox;
class ImageBox;
class PictureButton;
class ClickLabel;

// The main window: the board, the last ball, the zoom box, the banners, the
// pattern, the operating controls and the menus.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(Program& program);
    ~frmMain() override;

    Program& program() { return program_; }

    // Centres the window horizontally with its top edge at the top of the screen, by its outer size.
    void placeOnScreen();

    static constexpr int ClientWidth = 796;
    static constexpr int ClientHeight = 520;

    // Controls, named as the rest of the program knows them.
    QWidget* client = nullptr;  // the client area below the menu bar
    PictureBox* picBoard = nullptr;
    PictureBox* picPan = nullptr;
    ImageBox* imgBingo = nullptr;
    PictureBox* picZoom = nullptr;
    PictureBox* picletter = nullptr;
    PictureBox* picNumber = nullptr;
    ImageBox* imgLetter = nullptr;
    ImageBox* imgNumber = nullptr;
    PictureBox* picLastCall = nullptr;
    PictureBox* picPayOut = nullptr;
    PictureBox* picWinner = nullptr;
    ImageBox* imgPattern = nullptr;
    ClickLabel* lblPattern = nullptr;
    PictureButton* cmdStart = nullptr;
    PictureButton* cmdStop = nullptr;
    PictureBox* picSpeed = nullptr;
    PictureBox* picF = nullptr;
    QScrollBar* HScroll1 = nullptr;
    PictureBox* picS = nullptr;
    ClickLabel* lblGameNumberInfo = nullptr;
    ClickLabel* lblGameNumber = nullptr;
    PictureBox* picTitle = nullptr;
    PictureBox* picCopyRight = nullptr;
    PictureBox* picPelmark = nullptr;
    PictureBox* Picture1 = nullptr;
    QTimer* Timer1 = nullptr;

    // Menus. A top-level menu is enabled through its menuAction().
    QMenu* mnuGame = nullptr;
    QAction* mnuEnterPayOut = nullptr;
    QAction* mnuEnterWinner = nullptr;
    QAction* mnuReset = nullptr;
    QAction* mnuSavedGames = nullptr;
    QAction* mnuSavedGamesClear = nullptr;
    QAction* mnuExit = nullptr;
    QMenu* mnuOptions = nullptr;
    QMenu* mnuSoundEffects = nullptr;
    QAction* mnuSoundEffectsOn = nullptr;
    QAction* mnuSoundEffectsOff = nullptr;
    QMenu* mnuAutoPlay = nullptr;
    QAction* mnuAutoPlayOn = nullptr;
    QAction* mnuAutoPlayOff = nullptr;
    QMenu* mnuCaller = nullptr;
    QAction* mnuCallerOn = nullptr;
    QAction* mnuCallerOff = nullptr;
    QAction* mnuZoom = nullptr;
    QAction* mnuHideButtons = nullptr;
    QMenu* mnuPatterns = nullptr;
    QAction* mnuPatternDisplay = nullptr;
    QAction* mnuPatternDesign = nullptr;
    QMenu* mnuPattern = nullptr;
    QAction* mnuPatternOn = nullptr;
    QAction* mnuPatternOff = nullptr;
    QAction* mnuPrintCards = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuHelpScreen = nullptr;
    QAction* mnuAbout = nullptr;

    // Keyboard control: Space, Enter and Esc act on the window before the focused control.
    bool keyPreview() const { return keyPreview_; }
    void setKeyPreview(bool on) { keyPreview_ = on; }

    // Enables or disables Start and the menus Game, Options, Patterns and Help, in that order.
    void setRunLock(bool enabled);
    // Gives cmdStart the focus when it is enabled and visible.
    void focusStartIfAvailable();

    // The draw and the pan.
    void CallNextNumber();
    void ClearPan();
    // The number picked by the next draw; replaceable so a test can steer the draw.
    std::function<int(Program&)> pickNumber;

    // Start, Stop and auto-play.
    void ShowNumbersExhausted();
    void HideControls();
    void ShowControls();

    // Handlers.
public slots:
    void cmdStart_Click();
    void cmdStop_Click();
    void Timer1_Timer();
    void HScroll1_Change(int value);
    void frmMain_Activate();
    void frmMain_GotFocus();
    // Returns true when the key was handled (and so consumed).
    bool frmMain_KeyDown(int key);
    void frmMain_MouseMove(const QPoint& pos);
    void picTitle_MouseMove();
    void lblPattern_MouseMove();
    void picBoard_MouseMove();
    void picWinner_MouseMove();
    void lblGameNumberInfo_MouseMove();

    // Options.
    void mnuSoundEffectsOn_Click();
    void mnuSoundEffectsOff_Click();
    void mnuAutoPlayOn_Click();
    void mnuAutoPlayOff_Click();
    void mnuCallerOn_Click();
    void mnuCallerOff_Click();
    void mnuZoom_Click();
    void mnuHideButtons_Click();
    void mnuPatternOn_Click();
    void mnuPatternOff_Click();

    // Game records.
    void mnuReset_Click();
    void mnuExit_Click();
    void mnuSavedGames_Click();
    void mnuSavedGamesClear_Click();
    void lblGameNumber_Click();
    void lblGameNumberInfo_Click();
    // Closing the window any other way: stops auto-play and ends the program.
    void frmMain_QueryUnload();

    // Banners.
    void mnuEnterPayOut_Click();
    void mnuEnterWinner_Click();
    void picPayOut_Click();
    void picWinner_Click();

    // Patterns.
    void imgPattern_Click();
    void mnuPatternDisplay_Click();
    void mnuPatternDesign_Click();

    // Card printing.
    void mnuPrintCards_Click();

    // About and help.
    void mnuAbout_Click();
    void mnuHelpScreen_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void frmMain_Load();
    void buildControls();
    void buildMenus();
    // Calls `n`: its mark, its ball, the zoom box and the sounds.
    void DrawNumber(int n);
    void ToggleAutoPlay();
    void ToggleCaller();
    void TogglePatternDisplay();
    // Closes every window of the program, in order, and ends it.
    void CloseAllAndEnd();
    // After a game could not be saved on Reset: asks whether to start a new game without it.
    void OfferNewGameUnsaved();

    Program& program_;
    bool keyPreview_ = false;
    bool drawing_ = false;
};

}  // namespace qv
