#pragma once

#include "Core/Contracts/AppApprovalPresenting.h"
#include "Core/Integrations/AppApprovalPlacement.h"
#include "Home/Dock/DockPanelWindow.h"

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <functional>
#include <memory>

class QQmlEngine;

namespace velkin {

class AppApprovalPresenter;
class AppNames;
class CompositorWatch;

// The ask to allow an app action during a voice turn: a floating window
// below and right of the pointer, on the display under it, that never takes
// the keyboard. One at most; a second ask replaces the first, whose answer
// is then never given. The owner (the voice turn) hides it.
class AppApprovalPanel final : public QObject, public AppApprovalPresenting {
    Q_OBJECT
public:
    struct Dependencies {
        QQmlEngine& engine;
        const AppNames& names;
        // Global screen points, y up.
        std::function<QPointF()> pointer;
        std::function<QList<AppApprovalPlacement::Display>()> displays;
    };

    explicit AppApprovalPanel(Dependencies dependencies, QObject* parent = nullptr);
    ~AppApprovalPanel() override;

    // The application's screens in global points, y up, primary first.
    static QList<AppApprovalPlacement::Display> desktopDisplays();

    // Throws ViewError when the card cannot be made.
    void show(const AppActionApproval& approval, std::function<void(bool)> answer) override;
    void hide() override;

    // The window on screen; null while none is.
    DockPanelWindow* window() const { return m_window; }

private:
    Dependencies m_dependencies;
    std::unique_ptr<CompositorWatch> m_compositor;
    QPointer<DockPanelWindow> m_window;
};

} // namespace velkin
