#pragma once

#include <QtQuick/private/qaccessiblequickview_p.h>

class QQuickWindow;

namespace velkin {

// How a screen reader finds our Qt Quick windows: as Qt's own reading of
// the window, except that its place on the screen is given in the X
// server's pixels, as its controls' places are (`ControlAccessible`). At a
// scale above 1 Qt 6.4 gives a window's place in its own logical units,
// where a magnifier would show the wrong part of the screen, and a screen
// reader, measuring a control against its window, would take the control
// for one outside it.
class WindowAccessible : public QAccessibleQuickWindow {
public:
    explicit WindowAccessible(QQuickWindow* window);

    QRect rect() const override;

    // Where `window` lies on the screen, in the X server's pixels.
    static QRect onScreen(const QQuickWindow* window);
};

} // namespace velkin
