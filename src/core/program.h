#pragma once

#include "platform/sound.h"

#include <QPoint>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <utility>

namespace qv {

class FolderLock;
class frmMain;
class frmPictures;

// The rows of the game-list file: row n (1..199) holds entry n as key and
// name; row 0 and row 200 are never filled. Count counts every entry read,
// stored or not.
struct GameList {
    static constexpr int Rows = 200;
    struct Row {
        QString key;
        QString name;
    };
    std::array<Row, Rows + 1> rows{};
    int count = 0;

    const Row& row(int n) const;  // an empty row outside 1..200
};

// The one program: its game state, its settings values, its paths and tables,
// its sound player, its artwork store and its main window. main() makes one;
// a test makes a fresh one in a temporary program folder.
class Program {
public:
    Program(QString programFolder, std::unique_ptr<SoundPlayer> sound);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The folder that holds the program and its data, without a trailing '/'.
    const QString ProgramFolder;
    // A path inside the program folder: PathOf("qv.ini").
    QString PathOf(const QString& name) const { return ProgramFolder + '/' + name; }

    // The game in progress.
    std::array<qint16, 76> Called{};
    qint16 CallCount = 0;
    qint16 GameNumber = 1;
    qint16 GameTotal = 0;
    bool Exiting = false;

    // Settings values.
    QString IniFile;
    bool SoundEffects = false;
    qint16 FontWinner = 14;
    qint16 ColorWinner = 15;
    qint16 FontPayOut = 20;
    qint16 ColorPayOut = 15;
    qint16 LeadPayOut = 1;
    qint16 LeadWinner = 1;
    QString LastWinner;
    QString LastPayOut;

    // Sound paths.
    QString SndSelect, SndAutoPlay, SndHit, SndTicTicTic, SndStartGame, SndLoadGame, SndRibbit;
    QString SndGetSet, SndLetsWait;
    std::array<QString, 76> CallerWav{};

    // Board positions of the numbers 1..75 (index 0 unused).
    std::array<QPoint, 76> BoardPos{};

    GameList gameList;

    // The lock that keeps a second running copy out of the program folder, taken at
    // start-up and let go when the program goes.
    std::unique_ptr<FolderLock> folderLock;

    SoundPlayer& sound() { return *sound_; }

    // The main window, created (hidden) on first use.
    frmMain& MainWindow();
    frmMain* mainWindowIfCreated() { return main_.get(); }

    // The artwork store, created on first use.
    frmPictures& Pictures();
    frmPictures* picturesIfCreated() { return pictures_.get(); }
    void DestroyPictures();

    // Ends the program: by default QCoreApplication::exit(0); a test may watch it instead.
    std::function<void()> EndProgram;

    // The end begins once, as the main window goes (Exit, the window manager, log-out, a signal).
    // From then on no handler goes on: a road that waited on a box or a sound asks this first.
    bool EndBegun() const { return endBegun_; }
    // Begins the end; false when it had begun already, so the end runs once.
    bool BeginEnd() { return !std::exchange(endBegun_, true); }

private:
    bool endBegun_ = false;
    std::unique_ptr<SoundPlayer> sound_;
    std::unique_ptr<frmPictures> pictures_;
    std::unique_ptr<frmMain> main_;
};

}  // namespace qv
