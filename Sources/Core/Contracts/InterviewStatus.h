#pragma once

#include <variant>

namespace velkin {

// The status line of the interview card of the welcome tour.
struct InterviewStatus {
    struct GettingReady {
        bool operator==(const GettingReady&) const = default;
    };
    struct Speaking {
        bool operator==(const Speaking&) const = default;
    };
    // Waiting for the user's answer.
    struct AnswerPrompt {
        bool operator==(const AnswerPrompt&) const = default;
    };
    struct Listening {
        // Started by a click on the card's pill rather than by holding the
        // talk keys.
        bool byClick = false;
        bool operator==(const Listening&) const = default;
    };
    struct Thinking {
        bool operator==(const Thinking&) const = default;
    };
    struct WrappingUp {
        bool operator==(const WrappingUp&) const = default;
    };
    struct Done {
        bool operator==(const Done&) const = default;
    };

    std::variant<GettingReady, Speaking, AnswerPrompt, Listening, Thinking, WrappingUp, Done> value;

    bool operator==(const InterviewStatus&) const = default;
};

} // namespace velkin
