#pragma once

#include "Core/HomeLayout/HomeGeometry.h"
#include "Core/Notch/NotchGeometry.h"

#include <QList>
#include <QRectF>
#include <QUrl>

#include <functional>

namespace velkin {

// Where a notch panel stands among the windows: above everything while it
// is the notch; the open home panel just below the other notches; and below
// this application's menus and dialogs while one is open over home.
enum class NotchPanelLevel { Notch, Home, UnderSystemUI };

// What a panel is made from: its display and that screen's notch and home
// geometries (the home geometry with the default body size).
struct NotchPanelSetup {
    quint32 displayID = 0;
    NotchGeometry geometry;
    HomeGeometry homeGeometry;
};

// What the user does to a panel. Each runs after the event that caused it
// has been handled.
struct NotchPanelHandlers {
    // A press on the notch (not on the transparent room around it).
    std::function<void()> onClick;
    // The pointer came onto the notch (true) or left it (false).
    std::function<void(bool)> onHoverChanged;
    // Escape reached the panel.
    std::function<void()> onEscape;
    // Image files were dragged onto the notch.
    std::function<void()> onDragEntered;
    // Such a drag is over the notch (true), or left or ended (false).
    std::function<void(bool)> onDropTargetChanged;
    // The image files of an accepted drop, in the order the drag gave them.
    std::function<void(const QList<QUrl>&)> onFilesDropped;
};

// The window of one display that shows the notch surface: the resting mark,
// the pill, the text box, the cards, the quick peek and the home panel,
// whichever its frame is given for. It never takes the keyboard unless
// allowed to. Frames are in global screen points (y up). Main thread only.
class NotchPanel {
public:
    virtual ~NotchPanel() = default;

    virtual void setHandlers(NotchPanelHandlers handlers) = 0;

    virtual QRectF frame() const = 0;
    // Animated only for the intro bar; every other change is immediate.
    // Where the pointer counts follows the frame (NotchGeometry::hitRects).
    virtual void setFrame(const QRectF& frame, bool animate) = 0;
    virtual void setLevel(NotchPanelLevel level) = 0;
    virtual NotchPanelLevel level() const = 0;
    virtual void setAllowsKey(bool allows) = 0;
    virtual bool allowsKey() const = 0;

    // Shows it in front, whether or not this application is active.
    virtual void orderFront() = 0;
    virtual void orderOut() = 0;
    // Asks for the keyboard; it may arrive later.
    virtual void makeKey() = 0;
    virtual bool isKey() const = 0;
};

} // namespace velkin
