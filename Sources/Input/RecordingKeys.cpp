/*
 * Catches the application's key events with a filter on the application object and turns them into
 * recorder input. A filled m_sink doubles as the sign that the filter is installed. Each press or
 * release is first classed as a modifier or not, through the X key map if there is one, else by
 * Qt's key. Modifiers change the counts in m_down, and the set sent to the sink is computed from
 * those counts.
 */
#include "Input/RecordingKeys.h"

#include "Core/Support/Clock.h"
#include "Desktop/X11Connection.h"
#include "Desktop/X11Unavailable.h"
#include "Input/X11Keyboard.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace velkin {

RecordingKeys::RecordingKeys(const Clock& clock, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
{
}

RecordingKeys::~RecordingKeys()
{
    end();
}

void RecordingKeys::begin(Sink sink)
{
    // The flag is set before the attempt, so a failed one is not repeated at later recordings.
    if (!m_hasLookedForKeyboard) {
        m_hasLookedForKeyboard = true;
        try {
            m_keyboard = std::make_unique<X11Keyboard>(X11Connection::ofApplication());
        } catch (const X11Unavailable&) {
            // Qt's keys are all there is.
        }
    }
    // A second begin() without an end() only swaps the sink and restarts the counts.
    if (!m_sink)
        QCoreApplication::instance()->installEventFilter(this);
    m_sink = std::move(sink);
    m_down.clear();
}

void RecordingKeys::end()
{
    if (m_sink)
        QCoreApplication::instance()->removeEventFilter(this);
    m_sink = nullptr;
    m_down.clear();
}

// An Alt key on either side gives option, unless Qt reports it as AltGr.
std::optional<Modifier> RecordingKeys::modifierOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Control:
        return Modifier::Control;
    case Qt::Key_Alt:
        return Modifier::Option;
    case Qt::Key_Shift:
        return Modifier::Shift;
    // Qt's name for Super on X11 and Wayland.
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return Modifier::Function;
    case Qt::Key_AltGr:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return Modifier::Command;
    default:
        return std::nullopt;
    }
}

bool RecordingKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_sink || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease
                       && event->type() != QEvent::ShortcutOverride))
        return QObject::eventFilter(watched, event);
    // Swallowed here, so each event reaches the filter once.
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // Qt sends ShortcutOverride ahead of the KeyPress for the same key, so it is swallowed without
    // being counted; otherwise one press would count twice.
    if (event->type() == QEvent::KeyPress)
        keyPressed(key);
    else if (event->type() == QEvent::KeyRelease)
        keyReleased(key);
    return true;
}

void RecordingKeys::keyPressed(const QKeyEvent& event)
{
    // Repeats of a held modifier would raise its count, and its single release could not bring it
    // back to zero.
    if (event.isAutoRepeat())
        return;
    // The sink may end the recording: call it last.
    const Sink sink = m_sink;
    bool isOther = false;
    if (const std::optional<Modifier> modifier = modifierOfEvent(event, isOther)) {
        ++m_down[*modifier];
        sink({ ShortcutRecorderInput::Flags { held(), m_clock.now() } });
        return;
    }
    // The other keys that change modifiers count for nothing.
    if (isOther)
        return;
    switch (event.key()) {
    case Qt::Key_Escape:
        sink({ ShortcutRecorderInput::Escape {} });
        return;
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Mode_switch:
    case Qt::Key_unknown:
        return;
    default:
        // Only the time is passed on, not which key it was.
        sink({ ShortcutRecorderInput::Key { m_clock.now() } });
    }
}

std::optional<Modifier> RecordingKeys::modifierOfEvent(const QKeyEvent& event, bool& isOther)
{
    // Events made by the application itself carry no key code.
    if (m_keyboard && event.nativeScanCode() != 0) {
        const X11Keyboard::Key key = m_keyboard->key(event.nativeScanCode());
        isOther = key.isOtherModifier;
        return key.modifier;
    }
    isOther = false;
    return modifierOf(event.key());
}

void RecordingKeys::keyReleased(const QKeyEvent& event)
{
    bool isOther = false;
    const std::optional<Modifier> modifier = modifierOfEvent(event, isOther);
    // A count of zero means the key went down before begin(). Without this check its release would
    // give -1, and the next press 0, which reads as not held.
    if (event.isAutoRepeat() || !modifier || m_down[*modifier] == 0)
        return;
    --m_down[*modifier];
    // A copy, because the sink may call end(), which clears m_sink while it runs. With both Shift
    // keys down, letting one go takes the count from 2 to 1 and sends Shift as still held.
    const Sink sink = m_sink;
    sink({ ShortcutRecorderInput::Flags { held(), m_clock.now() } });
}

Modifiers RecordingKeys::held() const
{
    Modifiers modifiers;
    for (const auto& [modifier, count] : m_down) {
        if (count > 0)
            modifiers |= modifier;
    }
    return modifiers;
}

} // namespace velkin
