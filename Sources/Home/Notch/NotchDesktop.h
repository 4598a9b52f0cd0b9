#pragma once

#include "Home/Notch/NotchDisplay.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>
#include <Qt>

#include <functional>
#include <memory>

namespace velkin {

// One scroll step delivered to one of this application's windows.
struct NotchScroll {
    double dx = 0;
    double dy = 0;
    // From a touchpad or another device that scrolls by points, not by
    // wheel notches.
    bool isPrecise = false;
    // Scrolling that goes on by itself after the fingers have lifted.
    bool isMomentum = false;
    // The first and the last step of one gesture.
    bool began = false;
    bool ended = false;

    bool operator==(const NotchScroll&) const = default;
};

// What the notch windows need of the desktop beyond their own windows: the
// screens, the pointer, this application's menus and its own input. Points
// are global screen points (origin at the bottom-left of the primary screen,
// y up). Main thread only.
class NotchDesktop {
public:
    // Answers whether it consumed a key press: (Qt::Key, modifiers held, the
    // text it types).
    using KeyHandler = std::function<bool(int key, Qt::KeyboardModifiers modifiers, const QString& text)>;
    // Answers whether it consumed the scroll.
    using ScrollHandler = std::function<bool(const NotchScroll&)>;
    // A monitor of this application's input, watching while held.
    using Monitor = std::unique_ptr<QObject>;

    virtual ~NotchDesktop() = default;

    // In the desktop's order of screens, the primary screen first.
    virtual QList<NotchDisplay> displays() const = 0;
    virtual QPointF mouseLocation() const = 0;
    // Called after screens were added, removed or changed; a later call
    // replaces it.
    virtual void setDisplaysChangedHandler(std::function<void()> handler) = 0;
    // Called with true when a menu of this application opens and false when
    // it closes; a later call replaces it.
    virtual void setMenuTrackingHandler(std::function<void(bool)> handler) = 0;

    // Key presses and scrolls on this application's windows, before they
    // reach their target.
    virtual Monitor monitorKeys(KeyHandler handler) = 0;
    virtual Monitor monitorScrolls(ScrollHandler handler) = 0;
    // `handler` runs when another application takes the keyboard from this
    // one.
    virtual Monitor monitorDeactivation(std::function<void()> handler) = 0;

    // Whether the keyboard goes to a text field of this application.
    virtual bool textFieldHasFocus() const = 0;
    // Whether the keyboard is on a control it reached with Tab (a button, a
    // list row), which a typed space presses rather than starting a message.
    virtual bool controlHasFocus() const = 0;
    // Hands the keyboard to the application in front of the others, when
    // this one has it.
    virtual void deactivate() = 0;
};

} // namespace velkin
