/*
 * Feeds the same modifier flags to two detectors, one for the edges of the hold chord and one for
 * the hands-free double tap, and merges their results into one ordered list. m_isHolding follows
 * the hold detector's edges so that keyDown(), which sees no flags, can tell whether a key
 * interrupts a hold.
 */
#include "Core/Dictation/DictationKeyReader.h"

#include "Core/Input/KeyCodes.h"
#include "Core/Support/Overloaded.h"

namespace velkin {

namespace {

// The keys of a binding whose shape the action does not use.
constexpr Modifiers fallbackKeys = Modifier::Control | Modifier::Function;

QList<DictationKeyEvent> released(std::optional<HotkeyEvent> edge)
{
    // An empty optional equals no value, so a missing edge and a Pressed edge both give an empty
    // list.
    if (edge == HotkeyEvent::Released)
        return { DictationKeyEvent::HoldReleased };
    return {};
}

} // namespace

DictationKeyReader::DictationKeyReader(const ShortcutBinding& dictate, const ShortcutBinding& handsFree)
    : m_holdDetector(holdKeys(dictate))
    , m_doubleDetector(handsFreeKeys(handsFree))
{
}

bool DictationKeyReader::handsFreeSharesDictateKeys(const ShortcutBinding& dictate, const ShortcutBinding& handsFree)
{
    const Modifiers hold = holdKeys(dictate);
    // A subset test: control against control and function is true, control and function against
    // control alone is false.
    return (hold & handsFreeKeys(handsFree)) == hold;
}

QList<DictationKeyEvent> DictationKeyReader::setBindings(const ShortcutBinding& dictate, const ShortcutBinding& handsFree)
{
    m_doubleDetector = DoubleTapDetector(handsFreeKeys(handsFree));
    const auto edge = m_holdDetector.setChord(holdKeys(dictate));
    if (edge)
        m_isHolding = false;
    return released(edge);
}

QList<DictationKeyEvent> DictationKeyReader::flagsChanged(quint64 flags, const QDateTime& now)
{
    QList<DictationKeyEvent> events;
    // Hands-free must come first: an idle gesture then begins hands-free and ignores the press
    // that follows, instead of beginning a held dictation and converting it.
    if (m_doubleDetector.handle(flags, now))
        events.append(DictationKeyEvent::HandsFree);
    if (const auto edge = m_holdDetector.transition(flags)) {
        m_isHolding = *edge == HotkeyEvent::Pressed;
        events.append(m_isHolding ? DictationKeyEvent::HoldPressed : DictationKeyEvent::HoldReleased);
    }
    return events;
}

QList<DictationKeyEvent> DictationKeyReader::keyDown(quint16 keyCode)
{
    // Any key breaks a hands-free tap sequence, Escape included.
    m_doubleDetector.handleOtherInput();
    // Tested before the hold, so an armed Escape during a hold is reported as Escape; unarmed, it
    // counts as an interruption like another key.
    if (isArmed && keyCode == KeyCodes::escape)
        return { DictationKeyEvent::Escape };
    if (m_isHolding)
        return { DictationKeyEvent::Interrupted };
    return {};
}

void DictationKeyReader::otherInput()
{
    m_doubleDetector.handleOtherInput();
}

QList<DictationKeyEvent> DictationKeyReader::reset()
{
    // A new detector on the same chord forgets a half-made tap.
    m_doubleDetector = DoubleTapDetector(m_doubleDetector.chord());
    m_isHolding = false;
    return released(m_holdDetector.release());
}

Modifiers DictationKeyReader::holdKeys(const ShortcutBinding& dictate)
{
    // Shapes other than Hold share the generic branch, whereas handsFreeKeys() names each shape it
    // accepts.
    return std::visit(Overloaded {
                          [](const ShortcutBinding::Hold& hold) { return hold.chord; },
                          [](const auto&) { return fallbackKeys; },
                      },
                      dictate.trigger);
}

Modifiers DictationKeyReader::handsFreeKeys(const ShortcutBinding& handsFree)
{
    return std::visit(Overloaded {
                          [](const ShortcutBinding::DoubleTap& tap) { return Modifiers(tap.key); },
                          [](const ShortcutBinding::DoubleChord& chord) { return chord.chord; },
                          [](const ShortcutBinding::Hold&) { return fallbackKeys; },
                      },
                      handsFree.trigger);
}

} // namespace velkin
