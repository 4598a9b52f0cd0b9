// The agent dock (its windows, its controller and what its card's controls
// reach in the rest of the application) and the ask to allow an app action.
#include "TessaryApp/Composition.h"

#include "Agents/WozzleRunner.h"
#include "Core/Presence/WozzleDock.h"
#include "Core/Stores/ChatStore.h"
#include "Core/Support/Log.h"
#include "Home/AppApprovalPanel.h"
#include "Home/NotchState.h"
#include "Home/NotchWindowManager.h"
#include "Home/WozzleDockController.h"
#include "Home/WozzleDockState.h"
#include "Home/WozzleDockWindows.h"
#include "Onboarding/Permissions/PermissionFlow.h"
#include "TessaryApp/DesktopOpener.h"

#include <QTimer>

namespace velkin {

void Composition::installWozzleDock()
{
    const QPointer root(this);
    m_dockWindows = std::make_unique<WozzleDockWindows>(m_views, m_clock);
    m_wozzleDock = std::make_unique<WozzleDockController>(WozzleDockController::Dependencies {
        .panels = *m_dockWindows,
        .clock = m_clock,
        .sleeper = m_sleeper,
        .dockedAgents = [store = m_chatStore] { return store->dockedWozzles(); },
        .isVisible = [root] { return root && root->isSignedIn(); },
        .isLocked =
            [root] {
                return !root || root->m_notch->isHomeTourRunning()
                    || (root->m_permissions && root->m_permissions->isRunning());
            },
        .visibleFrame = &WozzleDockWindows::mainVisibleFrame,
        .pointer = &WozzleDockWindows::pointer,
    });
    m_dockState = std::make_unique<WozzleDockState>(m_wozzleDock->dock(), m_clock, Calendar::system());
    m_dockWindows->attach(*m_dockState);

    WozzleDock::Callbacks& callbacks = m_wozzleDock->dock().callbacks;
    callbacks.showMe = [root](const QUuid& chatID) {
        if (!root)
            return;
        root->m_notch->openChat(chatID);
        root->notchWindows().expand(std::nullopt);
    };
    callbacks.send = [root](const QString& text, const QUuid& chatID) {
        if (root)
            root->wozzleRunner().send(text, {}, {}, chatID);
    };
    callbacks.dismiss = [store = m_chatStore](const QUuid& chatID) { store->undock(chatID); };
    callbacks.openFile = [root](const QUrl& file) {
        if (root && !root->opener().open(file))
            qCWarning(Log::panel()).noquote() << QStringLiteral("No application opened an agent's file");
    };

    connect(m_chatStore.get(), &ChatStore::chatsChanged, this, &Composition::refreshDockSoon);
    connect(m_notch.get(), &NotchState::isHomeTourRunningChanged, this, &Composition::refreshDockSoon);
    connect(m_dockWindows.get(), &WozzleDockWindows::screensChanged, this, &Composition::refreshDockSoon);
    m_wozzleDock->install();
}

void Composition::refreshDockSoon()
{
    if (!m_wozzleDock || std::exchange(m_isDockRefreshPending, true))
        return;
    QTimer::singleShot(0, this, [this] {
        m_isDockRefreshPending = false;
        m_wozzleDock->refresh();
    });
}

AppApprovalPanel& Composition::approvalPanel()
{
    if (!m_approvalPanel) {
        m_approvalPanel = std::make_unique<AppApprovalPanel>(AppApprovalPanel::Dependencies {
            .engine = m_views,
            .names = *m_appNames,
            .pointer = &WozzleDockWindows::pointer,
            .displays = &AppApprovalPanel::desktopDisplays,
        });
    }
    return *m_approvalPanel;
}

} // namespace velkin
