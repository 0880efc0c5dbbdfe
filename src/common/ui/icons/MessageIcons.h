#pragma once
// The pictures of the shared dialogs. They are drawn, not loaded, so the program
// carries no image files and every picture scales to the screen's pixel ratio.
#include "common/Interaction.h"

#include <QIcon>
#include <QPixmap>

namespace trelvanto::ui {

// The message dialog's picture for a kind: a green disc with a tick (positive),
// an amber triangle with "!" (caution), a red disc with a cross (warning).
// `side` is in device-independent pixels. A value outside the three kinds gets
// the caution picture.
QPixmap messagePicture(MessageKind kind, int side, qreal devicePixelRatio = 1.0);

// Two overlapping sheets: the icon of the message dialog's copy button.
QIcon copyIcon();

} // namespace trelvanto::ui
