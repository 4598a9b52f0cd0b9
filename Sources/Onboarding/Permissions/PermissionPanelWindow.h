#pragma once

#include <QQuickWindow>

#include <memory>

class QQmlEngine;
class QQuickItem;

namespace velkin {

class Clock;
class CompositorWatch;
class FrameClock;
class PermissionPanelModel;

// The borderless window that the permission panel hangs in under the notch:
// transparent around the panel, above the scrim and every normal window, on
// every workspace; cut to the panel where no compositing manager runs. It
// may take the keyboard focus; Escape does nothing.
class PermissionPanelWindow final : public QQuickWindow {
    Q_OBJECT
public:
    PermissionPanelWindow(QQmlEngine& engine, PermissionPanelModel& model, const Clock& clock);
    ~PermissionPanelWindow() override;

    static QString title();

private:
    FrameClock* m_clock;
    CompositorWatch* m_compositor;
    std::unique_ptr<QQuickItem> m_content;
};

} // namespace velkin
