// The agent dock (its windows, its controller and what its card's controls
// reach in the rest of the application) and the ask to allow an app action.
#include "TessaryApp/Composition.h"

#include "Agents/WozzleRunner.h"
#include "Core/Presence/WozzleDock.h"
#include "Core/Stores/ChatStore.h"
#include "Core/Support/Log.h"
#include "Desktop/MotionPreference.h"
#include "Home/Dock/AppApprovalPanel.h"
#include "Home/Dock/CardFollowUps.h"
#include "Home/Dock/WozzleDockController.h"
#include "Home/Dock/WozzleDockState.h"
#include "Home/Dock/WozzleDockWindows.h"
#include "Home/Notch/NotchWindowManager.h"
#include "Home/NotchState.h"
#include "Onboarding/Permissions/PermissionFlow.h"
#include "Onboarding/Tour/TourFlow.h"
#include "Session/InteractionCoordinator.h"
#include "TessaryApp/DesktopOpener.h"

#include <QTimer>

namespace velkin {

// Builds the dock from the inside out and then ties it to the chat store, the notch and the talk
// keys. The windows come first because the controller is built on them, the state is made from the
// controller's dock, and the install call comes last, once the callbacks are in place. Later
// changes to the chats, the tour or the screens come back through one deferred refresh. Spoken
// replies go from a card to the follow-ups and on to the coordinator, while the notch reports
// activity and sound level back.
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
                // A root that is gone counts as locked here, just as it counts as not visible
                // above.
                return !root || root->isOnboarding();
            },
        .visibleFrame = &WozzleDockWindows::mainVisibleFrame,
        .pointer = &WozzleDockWindows::pointer,
        .callOnPointerMotion =
            [windows = m_dockWindows.get()](std::function<void()> moved) {
                return windows->callOnPointerMotion(std::move(moved));
            },
    });
    m_dockState = std::make_unique<WozzleDockState>(m_wozzleDock->dock(), m_clock, Calendar::system());
    // Set once by hand, since the connection below reports only later changes.
    m_dockState->setReduceMotion(motion().reducesMotion());
    // The state is also the connection's context, so Qt drops the connection with it and the raw
    // pointer is not used afterwards.
    connect(&motion(), &MotionPreference::changed, m_dockState.get(),
        [state = m_dockState.get(), &motion = motion()] { state->setReduceMotion(motion.reducesMotion()); });
    m_dockWindows->attach(*m_dockState);

    WozzleDock::Callbacks& callbacks = m_wozzleDock->dock().callbacks;
    callbacks.showMe = [root](const QUuid& chatID) {
        if (!root)
            return;
        root->m_notch->openChat(chatID);
        // The card that had the keyboard goes: the agent's chat takes it, in
        // home opened now or already open.
        root->m_notch->handKeyboardToComposer();
        if (root->m_notch->isExpanded())
            root->notchWindows().takeKeyboard();
        else
            root->notchWindows().expand(std::nullopt);
    };
    callbacks.send = [root](const QString& text, const QUuid& chatID) {
        if (root)
            root->wozzleRunner().send(text, {}, {}, chatID);
    };
    callbacks.dismiss = [root](const QUuid& chatID) {
        if (!root)
            return;
        // The spoken reply is dropped while its chat is still docked; undocking comes second.
        root->m_cardFollowUps->drop(chatID);
        root->m_chatStore->undock(chatID);
    };
    callbacks.openFile = [root](const QUrl& file) {
        if (root && !root->opener().open(file))
            qCWarning(Log::panel()).noquote() << QStringLiteral("No application opened an agent's file");
    };

    connect(m_chatStore.get(), &ChatStore::chatsChanged, this, &Composition::refreshDockSoon);
    connect(m_notch.get(), &NotchState::isHomeTourRunningChanged, this, &Composition::refreshDockSoon);
    connect(m_dockWindows.get(), &WozzleDockWindows::screensChanged, this, &Composition::refreshDockSoon);
    // F6 in home hands the keyboard to the dock, and Escape there hands it
    // back.
    notchWindows().setOnNextPane([windows = QPointer(m_dockWindows.get())] { return windows && windows->takeKeyboard(); });
    connect(m_dockWindows.get(), &WozzleDockWindows::keyboardLeft, this, [this] { notchWindows().takeKeyboard(); });
    // Adds the microphone, Escape and lost-card callbacks to the same set, so it has to run before
    // the install below.
    installCardFollowUps();
    m_wozzleDock->install();
}

// Folds a burst of signals into one refresh: of three in a row, the first finds the flag false,
// sets it and posts the timer, and the other two find it true and return.
void Composition::refreshDockSoon()
{
    // The dock is tested before the flag is touched; otherwise a call without a dock would leave
    // the flag set with no timer to clear it, and later refreshes would be blocked.
    if (!m_wozzleDock || std::exchange(m_isDockRefreshPending, true))
        return;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the refresh, so a change signalled during it posts another pass instead
        // of being lost.
        m_isDockRefreshPending = false;
        m_wozzleDock->refresh();
    });
}

// The hooks reach the coordinator, which start-up makes after the dock: until
// then a card's microphone does nothing.
void Composition::installCardFollowUps()
{
    const QPointer root(this);
    m_cardFollowUps = std::make_unique<CardFollowUps>(*m_chatStore, m_wozzleDock->dock(),
        CardFollowUps::Hooks {
            .press = [root] {
                // Goes straight to the coordinator: routeHotkey would hand the press back to these
                // follow-ups.
                if (root && root->m_coordinator)
                    root->m_coordinator->handleHotkey(HotkeyEvent::Pressed);
            },
            .release = [root] {
                if (root && root->m_coordinator)
                    root->m_coordinator->handleHotkey(HotkeyEvent::Released);
            },
            .cancel = [root] {
                if (root && root->m_coordinator)
                    root->m_coordinator->cancelCurrentTurn(std::nullopt);
            },
            .isListening = [root] { return root && root->m_coordinator && root->m_coordinator->state().isListening(); },
            .canUseMic = [root] {
                // The same three claims that routeHotkey weighs: while dictation, the tour's
                // interview or the suggestion field holds the talk keys, a card may not use the
                // microphone.
                return root && !root->m_dictationGesture.isActive()
                    && !(root->m_tour && root->m_tour->routesHotkeyToInterview())
                    && !root->m_notch->routesTalkToSuggestionField();
            },
            .pressMic = [root] {
                if (root && root->m_coordinator)
                    root->m_coordinator->pressFromMic();
            },
        });
    // A listening card is one of the reasons Escape is armed, so the arming is worked out again
    // whenever listening starts or stops.
    m_cardFollowUps->onListeningChanged = [root] {
        if (root)
            root->rearmActEscape();
    };

    WozzleDock::Callbacks& callbacks = m_wozzleDock->dock().callbacks;
    const auto drop = [root](const QUuid& chatID) {
        if (root)
            root->m_cardFollowUps->drop(chatID);
    };
    callbacks.mic = [root](const QUuid& chatID) {
        if (root)
            root->m_cardFollowUps->micTapped(chatID);
    };
    callbacks.escape = drop;
    callbacks.listeningCardGone = drop;

    NotchCallbacks& notch = m_notch->callbacks();
    notch.onActivityChanged = [root](const BuddyMode&, const BuddyMode& mode) {
        if (root)
            root->m_cardFollowUps->activityChanged(mode);
    };
    notch.onAudioLevel = [root](double level) {
        if (root)
            root->m_cardFollowUps->audioLevel(level);
    };
}

// Made on the first call and kept for later ones. The app names are dereferenced here, so they
// must exist before that first call.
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
