/*
 * Builds a new card and window for each ask, places the window near the pointer and takes it down
 * again. show() runs in a fixed order: remove the earlier window, make the card, load the view
 * around it, measure that view, then place and raise the window. The windows borrow one compositor
 * watch that the panel owns.
 */
#include "Home/Dock/AppApprovalPanel.h"

#include "Core/Coordinates/CoordinateMapper.h"
#include "Desktop/CompositorWatch.h"
#include "Desktop/DesktopScreens.h"
#include "Home/Dock/AppApprovalPresenter.h"
#include "Home/Dock/DockPanelWindow.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QScreen>

namespace velkin {

AppApprovalPanel::AppApprovalPanel(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
    , m_compositor(std::make_unique<CompositorWatch>())
{
}

// Deleted here in the body, while the members still exist, since the window was given a reference
// to the compositor watch.
AppApprovalPanel::~AppApprovalPanel() { delete m_window; }

QList<AppApprovalPlacement::Display> AppApprovalPanel::desktopDisplays()
{
    const QRectF primary = DesktopScreens::primaryFrame();
    QList<QScreen*> screens = QGuiApplication::screens();
    // The primary screen first, as the placement's fallback.
    std::stable_partition(
        screens.begin(), screens.end(), [](QScreen* screen) { return screen == QGuiApplication::primaryScreen(); });
    QList<AppApprovalPlacement::Display> displays;
    for (const QScreen* screen : std::as_const(screens)) {
        displays.append({ CoordinateMapper::globalFromDesktop(QRectF(screen->geometry()), primary),
            CoordinateMapper::globalFromDesktop(QRectF(screen->availableGeometry()), primary) });
    }
    return displays;
}

void AppApprovalPanel::show(const AppActionApproval& approval, std::function<void(bool)> answer)
{
    hide();
    auto* card = new AppApprovalPresenter(approval, m_dependencies.names, std::move(answer));
    auto* window = new DockPanelWindow(m_dependencies.engine, *m_compositor, DockPanelWindow::approvalTitle(),
        QStringLiteral("AppApprovalPanelView"), { { QStringLiteral("card"), QVariant::fromValue(card) } }, false);
    // The window owns the card from here on, so deleting the window in hide() deletes the card
    // too.
    card->setParent(window);
    m_window = window;
    const QQuickItem& view = window->content();
    const QSizeF size(view.implicitWidth(), view.implicitHeight());
    const QPointF origin = AppApprovalPlacement::origin(size, m_dependencies.pointer(), m_dependencies.displays());
    // The frame is set before the window is raised, so it does not first appear elsewhere.
    window->setFrame(QRectF(origin, size));
    window->orderFront();
}

// The answer that asks for the hide runs inside the card's click: the
// window goes once that click is handled.
void AppApprovalPanel::hide()
{
    if (!m_window)
        return;
    m_window->orderOut();
    m_window->deleteLater();
    // Cleared at once although the window lives until the event loop deletes it, so window()
    // reports none and a second hide() does nothing.
    m_window = nullptr;
}

} // namespace velkin
