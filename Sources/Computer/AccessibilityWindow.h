#pragma once

#include "Computer/AccessibilityNode.h"

#include <QRectF>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace velkin {

// One top-level window of an app, as the accessibility tree reports it.
struct AccessibilityWindow {
    AccessibilityNode node;
    // Empty for an untitled window.
    QString title;
    // On screen, in points (top-left origin, y down); zero when unreadable.
    QRectF frame;
    bool isMinimized = false;
    // The app's active window.
    bool isFocused = false;
    // Linux desktops have no main window apart from the active one; kept
    // for the choice of a window, which looks at it after focus.
    bool isMain = false;
    // A normal application window, not a dialog or a pop-up.
    bool isStandard = false;
    // The X window showing it, when exactly one of the app's windows matches
    // its frame.
    std::optional<quint32> windowID;
};

} // namespace velkin
