#include "core/modal_dialog.h"

#include <QCloseEvent>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>

namespace qv {

namespace {

// Asks an X window manager for a border without a title bar through the Motif hints, which the
// toolkit's own flags can only give with a title or with no frame at all. Nothing elsewhere.
void AskBorderWithoutTitle(QWidget* window, DialogBorder border)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    static constexpr char name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    if (!reply)
        return;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);

    enum : uint32_t { HintDecorations = 1u << 1, DecorBorder = 1u << 1, DecorResizeHandles = 1u << 2 };
    const uint32_t decorations = DecorBorder | (border == DialogBorder::Sizeable ? DecorResizeHandles : 0u);
    // flags, functions, decorations, input mode, status
    const uint32_t hints[5] = {HintDecorations, 0, decorations, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), atom, atom,
                        32, 5, hints);
    xcb_flush(connection);
}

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

bool ModalDialog::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        // The window exists now and is not mapped yet: the hints are read when it is.
        AskBorderWithoutTitle(this, border_);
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

void ActivateOpenerOf(QWidget* modal)
{
    if (!modal->isWindow() || !modal->isModal() || !modal->parentWidget())
        return;
    QWidget* opener = modal->parentWidget()->window();
    if (opener->isVisible())
        opener->activateWindow();
}

}  // namespace qv
