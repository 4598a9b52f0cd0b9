#pragma once

#include <QQuickWindow>

#include <memory>

class QQmlEngine;
class QQuickItem;
class QScreen;

namespace velkin {

class BuddyState;

// The overlay of one display: a frameless window covering the screen, always
// on top, on every workspace, transparent to the pointer and never focused,
// that shows the state's scene for its display.
class OverlayWindow final : public QQuickWindow {
    Q_OBJECT
public:
    // Shown at once, over the whole screen. Throws OverlayQml::ViewError.
    OverlayWindow(quint32 displayID, QScreen& screen, QQmlEngine& engine, BuddyState& state);
    ~OverlayWindow() override;

    quint32 displayID() const { return m_displayID; }

    // The title the overlay windows carry, by which tools can find them.
    static QString title();

private:
    quint32 m_displayID;
    std::unique_ptr<QQuickItem> m_scene;
};

} // namespace velkin
