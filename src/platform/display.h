#pragma once

#include <QByteArray>

class QWindow;
struct xcb_connection_t;

namespace qv {

// A connection to the X server that `name` (a DISPLAY value) names, made to learn whether the
// server answers. It is held until the toolkit has made its own: a server left by its last client
// resets, and a connection made while it does so fails. A server that has not answered within
// five seconds (one that takes the connection and says nothing, say) does not answer.
class XDisplayCheck {
public:
    explicit XDisplayCheck(const QByteArray& name);
    ~XDisplayCheck();
    XDisplayCheck(const XDisplayCheck&) = delete;
    XDisplayCheck& operator=(const XDisplayCheck&) = delete;

    bool answers() const;

private:
    xcb_connection_t* connection_ = nullptr;
};

// Asks an X window manager to frame `window` with a border and no title bar, sizeable or fixed,
// through the Motif hints: the toolkit's own flags give a border only with a title. Call it once
// the window exists and before it is mapped; nothing happens off X.
void AskBorderWithoutTitle(QWindow* window, bool sizeable);

// Gives the X input focus to `window` now, when the X server shows it already, as it does at once
// without a window manager. The toolkit waits for the map's notice to pass through its event loop,
// which a synchronous sound can hold for seconds while the keys go to the window behind. With a
// window manager that still holds the map back, nothing happens: the manager gives the focus.
void GiveKeyboardTo(QWindow* window);

}  // namespace qv
