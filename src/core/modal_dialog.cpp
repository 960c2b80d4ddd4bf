#include "core/modal_dialog.h"

#include "core/program.h"
#include "platform/display.h"

#include <QCloseEvent>
#include <QWindow>

namespace qv {

namespace {

Qt::WindowFlags FlagsFor(DialogBorder border)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if (border == DialogBorder::Fixed)
        flags |= Qt::MSWindowsFixedSizeDialogHint;
    return flags;
}

}  // namespace

ModalDialog::ModalDialog(QWidget* parent, DialogBorder border) : QDialog(parent, FlagsFor(border)), border_(border)
{
    setModal(true);
}

void ModalDialog::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    if (visible && isVisible())
        GiveKeyboardTo(windowHandle());
}

bool ModalDialog::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        // The window exists now and is not mapped yet: the hints are read when it is.
        AskBorderWithoutTitle(windowHandle(), border_ == DialogBorder::Sizeable);
        break;
    case QEvent::Close:
        // The dialog's own buttons close it without this event; it comes from outside.
        if (closeRoad_)
            closeRoad_();
        event->setAccepted(!isVisible());
        return true;
    default:
        break;
    }
    return QDialog::event(event);
}

Waited ShowModal(const Program& program, QDialog& window)
{
    if (program.EndBegun())
        return Waited::Ended;
    window.exec();
    return program.EndBegun() ? Waited::Ended : Waited::Closed;
}

void ActivateOpenerOf(QWidget* modal)
{
    if (!modal->isWindow() || !modal->isModal() || !modal->parentWidget())
        return;
    QWidget* opener = modal->parentWidget()->window();
    if (opener->isVisible())
        opener->activateWindow();
}

}  // namespace qv
