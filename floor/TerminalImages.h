#pragma once

#include <QIcon>
#include <QString>

namespace Barcode {

// The small pictures of the terminal's lists, by key: "greenlight", "redlight", "locked",
// "disabled", "finish" and "box". Drawn once; an unknown key gives an empty icon.
QIcon TerminalImage(const QString &key);

} // namespace Barcode
