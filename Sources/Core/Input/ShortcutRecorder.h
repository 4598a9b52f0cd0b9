#pragma once

#include "Core/Input/ShortcutBinding.h"
#include "Core/Input/ShortcutRecorderInput.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <chrono>
#include <optional>
#include <variant>

namespace velkin {

// Turns the raw keyboard input of a recording into a new binding for one
// action: a chord of two or more modifiers held together for the held
// actions, a double tap of one modifier (or, for hands-free dictation, of a
// chord) for the others. A press counts by the largest chord held during it
// and ends when every modifier is up; the one timed rule is the pause
// between the two presses of a double. Every input carries its own time.
class ShortcutRecorder {
public:
    struct Outcome {
        struct Recorded {
            ShortcutBinding binding;
            bool operator==(const Recorded&) const = default;
        };
        // The press cannot be a binding; the text says why. The recording
        // goes on.
        struct Rejected {
            QString reason;
            bool operator==(const Rejected&) const = default;
        };
        // Escape.
        struct Cancelled {
            bool operator==(const Cancelled&) const = default;
        };

        std::variant<Recorded, Rejected, Cancelled> value;
        bool operator==(const Outcome&) const = default;
    };

    // The longest pause between the end of a double's first press and the
    // start of its second; inclusive.
    static constexpr std::chrono::milliseconds pressGap { 400 };
    static constexpr QStringView needsTwoKeys = u"Use two or more keys together.";
    static constexpr QStringView modifiersOnly = u"Use only Control, Alt, Shift, Right Alt and Super.";
    static constexpr QStringView oneKeyTwice = u"Use one key, tapped twice.";

    explicit ShortcutRecorder(ShortcutAction action) : m_action(action) { }

    ShortcutAction action() const { return m_action; }

    // Nothing while the recording goes on.
    std::optional<Outcome> handle(const ShortcutRecorderInput& input);

private:
    std::optional<Outcome> keyDown();
    std::optional<Outcome> flags(Modifiers held, const QDateTime& at);
    std::optional<Outcome> doublePress(Modifiers press, const QDateTime& start, const QDateTime& end);

    ShortcutAction m_action;
    Modifiers m_held;
    // The largest chord of the current press.
    Modifiers m_press;
    std::optional<QDateTime> m_pressStartedAt;
    // A key other than a modifier went down during the current press.
    bool m_spoiled = false;
    // The first press of a possible double, and when it ended.
    std::optional<Modifiers> m_candidate;
    std::optional<QDateTime> m_candidateEndedAt;
};

} // namespace velkin
