// The global keys: who gets each press of the talk keys, the consumers of the
// hotkey monitor's streams, the arming of Escape and the retried start of the
// monitor.

#include "TessaryApp/Composition.h"

#include "Core/Dictation/DictationKeyReader.h"
#include "Core/Input/ShortcutBinding.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"
#include "Home/Dock/CardFollowUps.h"
#include "Home/NotchState.h"
#include "Home/Notch/NotchWindowManager.h"
#include "Input/GlobalHotkeyMonitor.h"
#include "Desktop/DisplaySession.h"
#include "Input/GlobalShortcutMonitor.h"
#include "Input/PortalGlobalShortcuts.h"
#include "Input/X11DesktopInput.h"
#include "SettingsPages/SettingsModel.h"
#include "Onboarding/Tour/TourFlow.h"
#include "Session/FieldListener.h"
#include "Session/InteractionCoordinator.h"
#include "Session/InterviewSession.h"

#include <QTimer>

namespace velkin {

namespace {

constexpr std::chrono::milliseconds hotkeyRetryInterval { 3000 };

// The open-Home shortcut's id at the desktop's portal; the others go by
// their actions' stored names.
const QString openHomeShortcut = QStringLiteral("openHome");

QList<PortalShortcut> portalShortcuts()
{
    QList<PortalShortcut> shortcuts;
    for (const ShortcutAction action : ShortcutActions::allCases)
        shortcuts.append({ ShortcutActions::rawValue(action),
            { { QStringLiteral("description"), ShortcutActions::title(action) } } });
    shortcuts.append({ openHomeShortcut, { { QStringLiteral("description"), QStringLiteral("Open Home") } } });
    return shortcuts;
}

QMap<ShortcutAction, QString> triggersOf(const QList<PortalShortcut>& shortcuts)
{
    QMap<ShortcutAction, QString> triggers;
    for (const PortalShortcut& shortcut : shortcuts) {
        if (const auto action = ShortcutActions::fromRawValue(shortcut.id))
            triggers.insert(*action, shortcut.details.value(QStringLiteral("trigger_description")).toString());
    }
    return triggers;
}

// Reads a stream for the life of the process. Each element finds the root
// afresh: one that arrives after the root is gone is dropped, and the loop
// waits for the next.
template<typename Element, typename Handle>
QCoro::Task<void> consume(QCoro::AsyncGenerator<Element> stream, QPointer<Composition> root, Handle handle)
{
    // A while loop: GCC 12 cannot place co_await in the increment of a for
    // loop inside a template.
    auto element = co_await stream.begin();
    while (element != stream.end()) {
        if (root)
            handle(*root, *element);
        co_await ++element;
    }
}

} // namespace

// A press and its release go to the same target, even when the choice
// changes while the keys are held. A press for the voice turn goes through
// the dock's card follow-ups, which point it at the agent whose card shows.
void Composition::routeHotkey(HotkeyEvent event)
{
    const HotkeyTarget current
        = HotkeyTargets::current(m_dictationGesture.isActive(), m_tour && m_tour->routesHotkeyToInterview(),
            m_notch->routesTalkToSuggestionField());
    switch (m_hotkeyRoute.route(event, current)) {
    case HotkeyTarget::Coordinator:
        if (event == HotkeyEvent::Pressed && m_cardFollowUps)
            m_cardFollowUps->hotkeyPressed();
        else if (m_coordinator)
            m_coordinator->handleHotkey(event);
        break;
    case HotkeyTarget::Field:
        if (m_fieldListener)
            m_fieldListener->handleHotkey(event);
        break;
    case HotkeyTarget::Interview:
        if (m_interview)
            m_interview->handleHotkey(event);
        break;
    case HotkeyTarget::None:
        break;
    }
}

// Escape is reported only while a turn acts on screen, an app action waits
// for the user's yes or a dock card listens for a spoken reply.
void Composition::rearmActEscape()
{
    hotkey().setActEscapeArmed(
        m_buddyActing || m_approvalWaiting || (m_cardFollowUps && m_cardFollowUps->isListening()));
}

// The held keys light the tour card's keycaps.
void Composition::startHotkeyConsumers()
{
    detach(consume(hotkey().heldKeys(), QPointer(this),
               [](Composition& root, HeldKeys keys) {
                   if (root.m_tour && root.m_tour->isRunning())
                       root.m_tour->keysChanged(keys);
               }),
        this, Log::input());
    detach(consume(hotkey().events(), QPointer(this),
               [](Composition& root, HotkeyEvent event) { root.routeHotkey(event); }),
        this, Log::input());
    detach(consume(hotkey().dictationEvents(), QPointer(this),
               [](Composition& root, DictationKeyEvent event) { root.dictationKey(event); }),
        this, Log::input());
    detach(consume(hotkey().doubleTaps(), QPointer(this), [](Composition& root, std::monostate) { root.doubleTapped(); }),
        this, Log::input());
    detach(consume(hotkey().tripleTaps(), QPointer(this), [](Composition& root, std::monostate) { root.tripleTapped(); }),
        this, Log::input());
    detach(consume(hotkey().actEscapes(), QPointer(this),
               [](Composition& root, std::monostate) {
                   if (root.m_cardFollowUps && root.m_cardFollowUps->isListening())
                       root.m_cardFollowUps->drop(std::nullopt);
                   else if (root.m_coordinator)
                       root.m_coordinator->escapePressed();
               }),
        this, Log::input());
}

// The monitor cannot start without an X server to listen to; it is tried
// again every few seconds until it can.
void Composition::startHotkeyWithRetry()
{
    if (hotkey().start())
        return;
    m_hotkeyRetryTimer = new QTimer(this);
    m_hotkeyRetryTimer->setInterval(hotkeyRetryInterval);
    connect(m_hotkeyRetryTimer, &QTimer::timeout, this, [this] {
        if (!hotkey().start())
            return;
        m_hotkeyRetryTimer->deleteLater();
        m_hotkeyRetryTimer = nullptr;
    });
    m_hotkeyRetryTimer->start();
}

// The open-home shortcut listens on the same desktop input as the hotkey
// and click monitors.
void Composition::startHomeShortcut()
{
    m_homeShortcut = std::make_unique<GlobalShortcutMonitor>(GlobalShortcutMonitor::Dependencies {
        *m_desktopInput, [root = QPointer(this)] {
            if (root)
                root->toggleHome();
        } });
    m_homeShortcut->start();
}

// Under Wayland the desktop's keys reach an X client only while one of its
// windows has the keyboard. Where the desktop's portal offers global
// shortcuts, the talk, text, dictation and Home shortcuts are bound there
// as well, and reach the same consumers as the keys; where it does not, the
// Shortcuts page says beside each shortcut that it works only while an X11
// window has the keyboard, and the log says why once.
void Composition::startDesktopShortcuts()
{
    if (!DisplaySession::current().isWayland)
        return;
    m_desktopShortcuts = std::make_unique<PortalGlobalShortcuts>(QDBusConnection::sessionBus(), PortalGlobalShortcuts::Config {});
    PortalGlobalShortcuts& shortcuts = *m_desktopShortcuts;
    const auto pressed = [this](const QString& id, bool isDown) {
        if (id == openHomeShortcut) {
            if (isDown)
                toggleHome();
        } else if (const auto action = ShortcutActions::fromRawValue(id)) {
            hotkey().desktopShortcut(*action, isDown);
        }
    };
    connect(&shortcuts, &PortalGlobalShortcuts::activated, this, [pressed](const QString& id) { pressed(id, true); });
    connect(&shortcuts, &PortalGlobalShortcuts::deactivated, this, [pressed](const QString& id) { pressed(id, false); });
    const auto bound = [this](const QList<PortalShortcut>& list) {
        qCInfo(Log::input()) << "The desktop's portal binds Velkin's shortcuts";
        settingsModel().setShortcutReach(SettingsModel::ShortcutReach::DesktopShortcuts, triggersOf(list));
    };
    connect(&shortcuts, &PortalGlobalShortcuts::bound, this, bound);
    connect(&shortcuts, &PortalGlobalShortcuts::changed, this, bound);
    connect(&shortcuts, &PortalGlobalShortcuts::unavailable, this, [this](const QString& reason) {
        qCWarning(Log::input()).noquote()
            << QStringLiteral("Velkin's shortcuts reach it only while an X11 window has the keyboard: %1").arg(reason);
        settingsModel().setShortcutReach(SettingsModel::ShortcutReach::X11WindowsOnly);
        tellKeysInX11WindowsOnly();
    });
    // Until the desktop answers, the page shows the keys it said last time.
    if (const QMap<ShortcutAction, QString> kept = settingsModel().keptDesktopTriggers(); !kept.isEmpty())
        settingsModel().setShortcutReach(SettingsModel::ShortcutReach::DesktopShortcuts, kept);
    shortcuts.bind(portalShortcuts());
}

// Said once. A notice that cannot show yet (the first run's cards are up)
// is tried again every few seconds until it shows.
void Composition::tellKeysInX11WindowsOnly()
{
    if (m_notchWindows && m_notchWindows->showNotice(NotchNotice::keysInX11WindowsOnly()))
        return;
    QTimer::singleShot(hotkeyRetryInterval, this, &Composition::tellKeysInX11WindowsOnly);
}

} // namespace velkin
