#include "Core/Input/ShortcutRecorder.h"

#include "Core/Input/TapWindows.h"
#include "Core/Support/Overloaded.h"

#include <utility>

namespace velkin {

namespace {

ShortcutRecorder::Outcome rejected(QStringView reason)
{
    return { ShortcutRecorder::Outcome::Rejected { reason.toString() } };
}

ShortcutRecorder::Outcome recorded(ShortcutBinding binding)
{
    return { ShortcutRecorder::Outcome::Recorded { std::move(binding) } };
}

} // namespace

std::optional<ShortcutRecorder::Outcome> ShortcutRecorder::handle(const ShortcutRecorderInput& input)
{
    return std::visit(Overloaded {
                          [](const ShortcutRecorderInput::Escape&) -> std::optional<Outcome> {
                              return Outcome { Outcome::Cancelled {} };
                          },
                          [this](const ShortcutRecorderInput::Key&) { return keyDown(); },
                          [this](const ShortcutRecorderInput::Flags& flags) { return this->flags(flags.held, flags.at); },
                      },
        input.input);
}

std::optional<ShortcutRecorder::Outcome> ShortcutRecorder::keyDown()
{
    // A double cannot span a key press.
    m_candidate.reset();
    m_candidateEndedAt.reset();
    if (!m_held)
        return rejected(modifiersOnly);
    if (m_spoiled)
        return std::nullopt;
    m_spoiled = true;
    return rejected(modifiersOnly);
}

std::optional<ShortcutRecorder::Outcome> ShortcutRecorder::flags(Modifiers held, const QDateTime& at)
{
    if (!m_held && held) {
        m_press = held;
        m_pressStartedAt = at;
        m_spoiled = false;
    } else if (m_held && ModifierKeys::ordered(held).size() > ModifierKeys::ordered(m_press).size()) {
        m_press = held;
    }
    m_held = held;
    if (held || !m_press)
        return std::nullopt;

    const Modifiers press = std::exchange(m_press, Modifiers());
    const QDateTime start = std::exchange(m_pressStartedAt, std::nullopt).value_or(at);
    if (std::exchange(m_spoiled, false))
        return std::nullopt;
    if (ShortcutActions::isHold(m_action)) {
        if (ModifierKeys::ordered(press).size() < 2)
            return rejected(needsTwoKeys);
        return recorded({ ShortcutBinding::Hold { press } });
    }
    return doublePress(press, start, at);
}

std::optional<ShortcutRecorder::Outcome> ShortcutRecorder::doublePress(Modifiers press, const QDateTime& start,
                                                                     const QDateTime& end)
{
    const QList<Modifier> keys = ModifierKeys::ordered(press);
    if (m_action == ShortcutAction::TextMode && keys.size() >= 2) {
        m_candidate.reset();
        m_candidateEndedAt.reset();
        return rejected(oneKeyTwice);
    }
    if (m_candidate == press && m_candidateEndedAt
        && TapWindows::elapsed(*m_candidateEndedAt, start) <= pressGap) {
        m_candidate.reset();
        m_candidateEndedAt.reset();
        if (keys.size() == 1)
            return recorded({ ShortcutBinding::DoubleTap { keys.first() } });
        return recorded({ ShortcutBinding::DoubleChord { press } });
    }
    m_candidate = press;
    m_candidateEndedAt = end;
    return std::nullopt;
}

} // namespace velkin
