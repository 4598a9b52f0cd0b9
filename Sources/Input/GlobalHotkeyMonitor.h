#pragma once

#include "Core/Contracts/HotkeyMonitoring.h"
#include "Core/Dictation/DictationKeyReader.h"
#include "Core/Input/EscapeWatch.h"
#include "Core/Input/HeldKeys.h"
#include "Core/Input/HotkeyTransitionDetector.h"
#include "Core/Input/ShortcutBinding.h"
#include "Core/Input/ShortcutRecorderInput.h"
#include "Core/Input/TapCounter.h"
#include "Core/Support/CancelToken.h"
#include "Core/Support/RenewingStream.h"
#include "Input/DesktopInputSubscription.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <functional>
#include <variant>

namespace velkin {

class Clock;
class DesktopInput;
class Sleeper;

// Where every keyboard shortcut enters: the talk chord's edges, the held
// modifiers, double and triple taps of the text-mode key, the dictation
// keys, Escape while an action can be interrupted, and the raw input of a
// shortcut being recorded. Every modifier change, key press and mouse-button
// press of the desktop goes to the keyboard rules, and their results to one
// stream each. A stream keeps only its newest unread elements, so a lagging
// consumer never holds up the input. On the main thread.
class GlobalHotkeyMonitor final : public QObject, public HotkeyMonitoring {
    Q_OBJECT
public:
    struct Dependencies {
        DesktopInput& input;
        const Clock& clock;
        // Times the report of a double tap.
        Sleeper& sleeper;
        qint64 ownProcessID;
    };

    using RecordingSink = std::function<void(const ShortcutRecorderInput&)>;

    explicit GlobalHotkeyMonitor(Dependencies dependencies, QObject* parent = nullptr);
    ~GlobalHotkeyMonitor() override;

    // The talk chord's edges; the newest 8 unread.
    QCoro::AsyncGenerator<HotkeyEvent> events() override;
    bool start() override;
    // Streams, rules and arming keep their state.
    void stop() override;

    // The held modifiers whenever they change; the newest 8.
    QCoro::AsyncGenerator<HeldKeys> heldKeys();
    // One element per double tap of the text-mode key; the newest 4.
    QCoro::AsyncGenerator<std::monostate> doubleTaps();
    // One element per triple tap of the text-mode key; the newest 4.
    QCoro::AsyncGenerator<std::monostate> tripleTaps();
    // The newest 8.
    QCoro::AsyncGenerator<DictationKeyEvent> dictationEvents();
    // One element per Escape that cancels; only the newest.
    QCoro::AsyncGenerator<std::monostate> actEscapes();

    bool isActEscapeArmed() const { return m_escapeWatch.isArmed; }
    void setActEscapeArmed(bool armed) { m_escapeWatch.isArmed = armed; }
    // Decides only whether Escape reaches the dictation events.
    bool isDictationArmed() const { return m_dictationReader.isArmed; }
    void setDictationArmed(bool armed) { m_dictationReader.isArmed = armed; }

    // A talk binding that is not a hold falls back to control and option, a
    // text-mode binding that is not a double tap to control. A held talk
    // chord is released; pending taps are dropped. A keyboard layout without
    // a key that the bindings or the open-Home shortcut use is logged then
    // and at each start, once per change.
    void setBindings(const ShortcutBinding& talk, const ShortcutBinding& textMode, const ShortcutBinding& dictate,
                     const ShortcutBinding& handsFree);

    // A shortcut that the desktop itself watches (its portal, under
    // Wayland) went down or up. Its action reaches the stream its keys
    // would: talk presses and releases, text mode is a double tap, dictate
    // holds, hands-free is the hands-free gesture. Nothing while a shortcut
    // is recorded; talk keys already down, as the shortcut or as the talk
    // chord, are not pressed again, and the shortcut's release releases
    // them.
    void desktopShortcut(ShortcutAction action, bool isDown);

    // Until endRecording(), modifier changes and key presses go to the sink
    // alone, and no stream publishes. Held chords are released first.
    void beginRecording(RecordingSink sink);
    // Chords still held are forgotten without a release; the next change
    // with a chord held presses it again.
    void endRecording();

private:
    // The two ways of holding the talk keys, the chord and the desktop's
    // shortcut, as one: down while either holds them, up at the shortcut's
    // release.
    void chordTalk(bool isDown);
    void desktopTalk(bool isDown);
    void sendTalkEdge();
    void onModifiersChanged(quint64 flags);
    void onKeyPressed(quint16 keyCode, quint64 flags, qint64 sourcePID);
    void onButtonPressed();
    void publish(std::optional<TapCounter::Event> tap);
    void publish(const QList<DictationKeyEvent>& events);
    void scheduleDoubleIfDue();
    void reportUnreachableKeys();
    QCoro::Task<void> reportDoubleWhenDue();

    Dependencies m_dependencies;
    RenewingStream<HotkeyEvent> m_events { 8 };
    RenewingStream<HeldKeys> m_heldKeys { 8 };
    RenewingStream<std::monostate> m_doubleTaps { 4 };
    RenewingStream<std::monostate> m_tripleTaps { 4 };
    RenewingStream<DictationKeyEvent> m_dictationEvents { 8 };
    RenewingStream<std::monostate> m_actEscapes { 1 };

    QList<ShortcutBinding> m_bindings { ShortcutBinding::standard(ShortcutAction::PushToTalk),
        ShortcutBinding::standard(ShortcutAction::TextMode), ShortcutBinding::standard(ShortcutAction::Dictate),
        ShortcutBinding::standard(ShortcutAction::HandsFreeDictation) };
    QString m_unreachableNotice;
    HeldKeys m_lastHeldKeys;
    TapCounter m_tapCounter { Modifier::Control };
    DictationKeyReader m_dictationReader;
    EscapeWatch m_escapeWatch;
    HotkeyTransitionDetector m_transitionDetector { Modifier::Control | Modifier::Option };
    RecordingSink m_recordingSink;
    bool m_chordTalkDown = false;
    bool m_desktopTalkDown = false;
    bool m_talkDown = false;

    DesktopInputSubscription m_subscription;
    // One wait for a due double at a time, however many taps come.
    bool m_isWaitingForDouble = false;
    CancelToken m_stopWaiting;
};

} // namespace velkin
