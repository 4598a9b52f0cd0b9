#pragma once

#include <QPointF>

namespace velkin {

// Moves the settings application's main window (as `SettingsWindowWatcher`
// finds it) so that its top-left corner is at a point in top-left
// coordinates; whether there was a window to move.
class SettingsWindowMover {
public:
    static bool move(QPointF topLeft);
};

} // namespace velkin
