#include "core/program.h"
#include "core/startup.h"
#include "core/system_signals.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/sound.h"

#include <QApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Without a display the toolkit would abort with a long message; say it in one line instead.
bool DisplayAvailable()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return true;
    return !qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty();
}

// The toolkit aborts with a core dump when the X server it is sent to does not answer, so the
// display it will use is tried first; nothing when Wayland may be chosen or no DISPLAY is set.
std::unique_ptr<qv::XDisplayCheck> CheckXDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool usesX = platform.startsWith("xcb") || (platform.isEmpty() && qgetenv("WAYLAND_DISPLAY").isEmpty());
    const QByteArray display = qgetenv("DISPLAY");
    if (!usesX || display.isEmpty())
        return nullptr;
    return std::make_unique<qv::XDisplayCheck>(display);
}

}  // namespace

int main(int argc, char* argv[])
{
    if (!DisplayAvailable()) {
        std::fprintf(stderr, "quorvane: no display found (DISPLAY is not set); "
                             "to run without a screen use: xvfb-run -s '-screen 0 1024x768x24' %s\n",
                     argv[0]);
        return 1;
    }
    auto xDisplay = CheckXDisplay();
    if (xDisplay && !xDisplay->answers()) {
        std::fprintf(stderr, "quorvane: the display %s could not be opened; "
                             "to run without a screen use: xvfb-run -s '-screen 0 1024x768x24' %s\n",
                     qgetenv("DISPLAY").constData(), argv[0]);
        return 1;
    }
    QApplication app(argc, argv);
    xDisplay.reset();
    qv::Program program(qv::ProgramFolderOfExecutable(), std::make_unique<qv::SdlSoundPlayer>());
    const qv::SystemSignals systemSignals(program);
    if (!qv::Main(program))
        return 0;
    return app.exec();
}
