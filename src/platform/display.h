#pragma once

#include <QByteArray>

namespace qv {

// Whether the X server that `name` (a DISPLAY value) names accepts a connection: one is made and
// closed again at once.
bool XDisplayAnswers(const QByteArray& name);

}  // namespace qv
