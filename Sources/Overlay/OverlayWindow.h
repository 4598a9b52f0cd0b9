#pragma once

#include "Core/Support/Clock.h"

#include <QQuickWindow>

#include <memory>

class QQmlEngine;
class QQuickItem;
class QScreen;

namespace velkin {

class BuddyState;
class CompositorShape;
class CompositorWatch;
class FrameClock;

// The overlay of one display: a frameless window covering the screen, always
// on top, on every workspace, transparent to the pointer and never focused,
// that shows the state's scene for its display. Its transparency needs a
// compositing manager; while none runs, the window is shaped to what it
// draws, frame by frame, so that the rest of the screen is not blacked out.
class OverlayWindow final : public QQuickWindow {
    Q_OBJECT
public:
    // Shown at once, over the whole screen, its views timed by `clock`.
    // Throws ViewError.
    OverlayWindow(quint32 displayID, QScreen& screen, QQmlEngine& engine, BuddyState& state, const Clock& clock,
        const CompositorWatch& compositor);
    ~OverlayWindow() override;

    quint32 displayID() const { return m_displayID; }

    // The title the overlay windows carry, by which tools can find them.
    static QString title();

private:
    quint32 m_displayID;
    FrameClock* m_clock;
    std::unique_ptr<QQuickItem> m_scene;
    CompositorShape* m_shape;
};

} // namespace velkin
