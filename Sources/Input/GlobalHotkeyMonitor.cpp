#include "Input/GlobalHotkeyMonitor.h"

#include "Core/Input/KeyCodes.h"
#include "Core/Input/ShortcutReach.h"
#include "Core/Support/Clock.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"
#include "Core/Support/Sleeper.h"
#include "Input/DesktopInput.h"

#include <QPointer>

namespace velkin {

GlobalHotkeyMonitor::GlobalHotkeyMonitor(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(dependencies)
    , m_dictationReader(ShortcutBinding::standard(ShortcutAction::Dictate),
                        ShortcutBinding::standard(ShortcutAction::HandsFreeDictation))
    , m_subscription(dependencies.input, *this,
                     { QStringLiteral("Could not start the hotkey monitor"), QStringLiteral("Hotkey tap started") })
{
}

GlobalHotkeyMonitor::~GlobalHotkeyMonitor()
{
    stop();
    m_stopWaiting.cancel();
}

QCoro::AsyncGenerator<HotkeyEvent> GlobalHotkeyMonitor::events()
{
    return m_events.stream();
}

QCoro::AsyncGenerator<HeldKeys> GlobalHotkeyMonitor::heldKeys()
{
    return m_heldKeys.stream();
}

QCoro::AsyncGenerator<std::monostate> GlobalHotkeyMonitor::doubleTaps()
{
    return m_doubleTaps.stream();
}

QCoro::AsyncGenerator<std::monostate> GlobalHotkeyMonitor::tripleTaps()
{
    return m_tripleTaps.stream();
}

QCoro::AsyncGenerator<DictationKeyEvent> GlobalHotkeyMonitor::dictationEvents()
{
    return m_dictationEvents.stream();
}

QCoro::AsyncGenerator<std::monostate> GlobalHotkeyMonitor::actEscapes()
{
    return m_actEscapes.stream();
}

bool GlobalHotkeyMonitor::start()
{
    const bool started = m_subscription.start([this](DesktopInput& input) {
        connect(&input, &DesktopInput::modifiersChanged, this, &GlobalHotkeyMonitor::onModifiersChanged);
        connect(&input, &DesktopInput::keyPressed, this, &GlobalHotkeyMonitor::onKeyPressed);
        connect(&input, &DesktopInput::buttonPressed, this, &GlobalHotkeyMonitor::onButtonPressed);
    });
    if (started)
        reportUnreachableKeys();
    return started;
}

void GlobalHotkeyMonitor::stop()
{
    m_subscription.stop();
}

void GlobalHotkeyMonitor::setBindings(const ShortcutBinding& talk, const ShortcutBinding& textMode,
                                      const ShortcutBinding& dictate, const ShortcutBinding& handsFree)
{
    const auto* hold = std::get_if<ShortcutBinding::Hold>(&talk.trigger);
    if (const auto edge = m_transitionDetector.setChord(hold ? hold->chord : Modifier::Control | Modifier::Option))
        chordTalk(*edge == HotkeyEvent::Pressed);
    const auto* tap = std::get_if<ShortcutBinding::DoubleTap>(&textMode.trigger);
    m_tapCounter = TapCounter(tap ? tap->key : Modifier::Control);
    publish(m_dictationReader.setBindings(dictate, handsFree));
    m_bindings = { talk, textMode, dictate, handsFree };
    if (m_subscription.isListening())
        reportUnreachableKeys();
}

void GlobalHotkeyMonitor::reportUnreachableKeys()
{
    const QString notice
        = ShortcutReach::notice(ShortcutReach::missing(m_bindings, m_dependencies.input.modifierKeys()));
    if (notice == m_unreachableNotice)
        return;
    m_unreachableNotice = notice;
    if (!notice.isEmpty())
        qCWarning(Log::input()).noquote() << notice;
}

void GlobalHotkeyMonitor::beginRecording(RecordingSink sink)
{
    // The shortcut's release lets go of the chord as well.
    desktopTalk(false);
    m_tapCounter = TapCounter(m_tapCounter.chord());
    publish(m_dictationReader.reset());
    m_recordingSink = std::move(sink);
}

void GlobalHotkeyMonitor::endRecording()
{
    m_recordingSink = nullptr;
    m_transitionDetector.release();
    m_tapCounter = TapCounter(m_tapCounter.chord());
    m_dictationReader.reset();
}

void GlobalHotkeyMonitor::desktopShortcut(ShortcutAction action, bool isDown)
{
    if (m_recordingSink)
        return;
    switch (action) {
    case ShortcutAction::PushToTalk:
        desktopTalk(isDown);
        break;
    case ShortcutAction::TextMode:
        if (isDown)
            m_doubleTaps.send({});
        break;
    case ShortcutAction::Dictate:
        m_dictationEvents.send(isDown ? DictationKeyEvent::HoldPressed : DictationKeyEvent::HoldReleased);
        break;
    case ShortcutAction::HandsFreeDictation:
        if (isDown)
            m_dictationEvents.send(DictationKeyEvent::HandsFree);
        break;
    }
}

// Under Wayland one hold of the talk keys can reach the program twice: as
// the talk shortcut from the desktop's portal, and as the chord's modifiers
// from Xwayland while an X window has the keyboard, or for a moment as one
// of ours maps. The two come apart by the delays of their own ways, and are
// one press: a second press would restart the turn.
void GlobalHotkeyMonitor::chordTalk(bool isDown)
{
    m_chordTalkDown = isDown;
    sendTalkEdge();
}

// The desktop sees every key, Xwayland only those that come while an X
// window has the keyboard: the chord's release may never reach it, or come
// early, as the keyboard leaves our window. So the shortcut's release is
// the keys' release, and the chord's counts only without the shortcut.
void GlobalHotkeyMonitor::desktopTalk(bool isDown)
{
    m_desktopTalkDown = isDown;
    if (!isDown) {
        m_transitionDetector.release();
        m_chordTalkDown = false;
    }
    sendTalkEdge();
}

void GlobalHotkeyMonitor::sendTalkEdge()
{
    const bool isDown = m_chordTalkDown || m_desktopTalkDown;
    if (std::exchange(m_talkDown, isDown) != isDown)
        m_events.send(isDown ? HotkeyEvent::Pressed : HotkeyEvent::Released);
}

void GlobalHotkeyMonitor::onModifiersChanged(quint64 flags)
{
    const QDateTime now = m_dependencies.clock.now();
    if (m_recordingSink) {
        // A copy: the sink may end the recording.
        const RecordingSink sink = m_recordingSink;
        sink({ ShortcutRecorderInput::Flags { ModifierFlag::held(flags), now } });
        return;
    }
    if (const auto tap = m_tapCounter.handle(flags, now))
        publish(tap);
    else
        scheduleDoubleIfDue();
    if (const HeldKeys held = HeldKeys::fromFlags(flags); held != m_lastHeldKeys) {
        m_lastHeldKeys = held;
        m_heldKeys.send(held);
    }
    if (const auto edge = m_transitionDetector.transition(flags))
        chordTalk(*edge == HotkeyEvent::Pressed);
    publish(m_dictationReader.flagsChanged(flags, now));
}

void GlobalHotkeyMonitor::onKeyPressed(quint16 keyCode, quint64, qint64 sourcePID)
{
    if (m_recordingSink) {
        const RecordingSink sink = m_recordingSink;
        sink(ShortcutRecorderInput::forKey(keyCode, m_dependencies.clock.now()));
        return;
    }
    publish(m_tapCounter.handleOtherInput(keyCode == KeyCodes::escape));
    publish(m_dictationReader.keyDown(keyCode));
    if (m_escapeWatch.cancels(keyCode, sourcePID, m_dependencies.ownProcessID))
        m_actEscapes.send({});
}

void GlobalHotkeyMonitor::onButtonPressed()
{
    if (m_recordingSink)
        return;
    publish(m_tapCounter.handleOtherInput(false));
    m_dictationReader.otherInput();
}

void GlobalHotkeyMonitor::publish(std::optional<TapCounter::Event> tap)
{
    if (tap == TapCounter::Event::Double)
        m_doubleTaps.send({});
    else if (tap == TapCounter::Event::Triple)
        m_tripleTaps.send({});
}

void GlobalHotkeyMonitor::publish(const QList<DictationKeyEvent>& events)
{
    for (const DictationKeyEvent event : events)
        m_dictationEvents.send(event);
}

void GlobalHotkeyMonitor::scheduleDoubleIfDue()
{
    if (m_isWaitingForDouble || !m_tapCounter.doubleDueAt())
        return;
    m_isWaitingForDouble = true;
    detach(reportDoubleWhenDue(), this, Log::input());
}

QCoro::Task<void> GlobalHotkeyMonitor::reportDoubleWhenDue()
{
    QPointer guard { this };
    // A later sequence may move the due time on while this waits.
    while (const auto due = m_tapCounter.doubleDueAt()) {
        // A due time already passed ends the sleep at once.
        auto wait = m_dependencies.sleeper.sleep(std::chrono::milliseconds(m_dependencies.clock.now().msecsTo(*due)), m_stopWaiting);
        co_await wait;
        if (!guard)
            co_return;
        publish(m_tapCounter.expire(m_dependencies.clock.now()));
    }
    m_isWaitingForDouble = false;
}

} // namespace velkin
