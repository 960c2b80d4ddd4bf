#include "platform/display.h"

#include <xcb/xcb.h>

namespace qv {

bool XDisplayAnswers(const QByteArray& name)
{
    xcb_connection_t* connection = xcb_connect(name.constData(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

}  // namespace qv
