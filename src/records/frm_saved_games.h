#pragma once

#include "core/modal_dialog.h"

#include <QByteArray>
#include <QStringList>

class QLabel;
class QListWidget;
class QScrollBar;

namespace qv {

class Program;
class PictureButton;

// The most of a saved-game file that the viewer reads and lists: the 75 numbers of a game, with
// room for the blanks, quotes and commas of a file written by hand.
inline constexpr qint64 SavedGameBytesRead = 4096;
inline constexpr int SavedGameRowsShown = 75;

// The items of a saved-game file, in file order: an item ends at a comma or a line end, blanks
// before it are skipped, and an item in double quotes loses its quotes.
QStringList SavedGameItems(const QByteArray& text);

// The saved-games viewer: the numbers called in one game, picked by its number.
class frmSavedGames : public ModalDialog {
    Q_OBJECT
public:
    explicit frmSavedGames(Program& program, QWidget* parent = nullptr);

    static constexpr int ClientWidth = 170;
    static constexpr int ClientHeight = 463;

    QListWidget* List1 = nullptr;
    QLabel* lblGame = nullptr;
    QLabel* lblGameNumber = nullptr;
    QScrollBar* HScroll1 = nullptr;
    PictureButton* cmdCancel = nullptr;

public slots:
    void HScroll1_Change(int value);
    void cmdCancel_Click();

private:
    // The rows of game `number`, or nothing when its file is missing or cannot be read.
    bool listSavedGame(int number);

    Program& program_;
};

}  // namespace qv
