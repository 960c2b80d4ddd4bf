#include "platform/display.h"

#include <xcb/xcb.h>

namespace qv {

XDisplayCheck::XDisplayCheck(const QByteArray& name) : connection_(xcb_connect(name.constData(), nullptr)) {}

XDisplayCheck::~XDisplayCheck()
{
    xcb_disconnect(connection_);
}

bool XDisplayCheck::answers() const
{
    return xcb_connection_has_error(connection_) == 0;
}

}  // namespace qv
