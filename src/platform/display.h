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

}  // namespace qv
