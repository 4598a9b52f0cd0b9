#pragma once

#include "Desktop/OwnWindowsHidden.h"

#include <QImage>
#include <QPoint>
#include <QRegion>

// Whether a picture of the screen still shows one of the application's
// windows after it was cut out: a compositing manager draws the screen
// again only when it gets to it, and until then the screen shows what it
// drew last. Each function takes a picture of one screen (32 bits a pixel)
// and where its top-left pixel lies in X's root-window pixels.
//
// A pixel the window draws still shows it where the picture has what the
// screen showed there as the window was cut (not drawn again since), or,
// where the window is opaque, the window's own colour (drawn again with a
// newer frame of it, but not yet without it). Only some pixels tell: opaque
// ones the screen showed in the window's own colour (not one covered by
// another program's window, nor one of an older frame) unless the screen
// showed that colour right around the window too (a black border on a black
// desktop), and translucent ones that are not faint. The window still shows while at least half of those
// that tell do: what lies beneath rarely has the window's colours, and a
// screen not yet drawn again has all of them.
namespace velkin::HiddenWindowTraces {

bool shows(const HiddenWindow& window, const QImage& picture, QPoint origin);

// Paints every pixel of the picture that still shows the window a plain
// grey, so that nothing of it is left; how many. For a picture that shows
// it: where the screen was not drawn again, pixels of another program's
// window that lay over it are painted too.
qsizetype paintOver(const HiddenWindow& window, QImage& picture, QPoint origin);

// Paints `area` of the screen (X's root-window pixels) the same grey where
// the picture holds it: rows that may hold the windows anywhere, as a
// screen resized and not drawn again since does; how many pixels.
qsizetype paintOver(const QRegion& area, QImage& picture, QPoint origin);

} // namespace velkin::HiddenWindowTraces
