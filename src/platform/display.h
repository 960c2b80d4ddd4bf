#pragma once

#include <QByteArray>

struct xcb_connection_t;

namespace qv {

// A connection to the X server that `name` (a DISPLAY value) names, made to learn whether the
// server answers. It is held until the toolkit has made its own: a server left by its last client
// resets, and a connection made while it does so fails.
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

}  // namespace qv
