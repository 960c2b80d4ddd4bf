/*
 * Owns the long-lived parts of the program: the main window and the artwork store are built on
 * first request and then reused until they are reset.
 */
#include "core/program.h"

#include "core/frm_main.h"
#include "core/frm_pictures.h"
#include "platform/folder_lock.h"

#include <QCoreApplication>

#include <utility>

// The artwork is compiled into the app library; make sure its resources are registered.
static void InitArtResources()
{
    Q_INIT_RESOURCE(art);
}

namespace qv {

const GameList::Row& GameList::row(int n) const
{
    // One shared row outlives the call, so the returned reference stays valid for a bad n too.
    static const Row empty;
    if (n < 1 || n > Rows)
        return empty;
    return rows[static_cast<size_t>(n)];
}

Program::Program(QString programFolder, std::unique_ptr<SoundPlayer> sound)
    : ProgramFolder(std::move(programFolder)), sound_(std::move(sound))
{
    InitArtResources();
    EndProgram = [] { QCoreApplication::exit(0); };
}

Program::~Program()
{
    // The window was given a reference to this Program, so it goes while the other members still
    // exist.
    main_.reset();
    pictures_.reset();
}

frmMain& Program::MainWindow()
{
    if (!main_)
        main_ = std::make_unique<frmMain>(*this);
    return *main_;
}

frmPictures& Program::Pictures()
{
    if (!pictures_)
        pictures_ = std::make_unique<frmPictures>();
    return *pictures_;
}

void Program::DestroyPictures()
{
    pictures_.reset();
}

}  // namespace qv
