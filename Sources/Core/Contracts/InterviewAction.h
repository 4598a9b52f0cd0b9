#pragma once

#include <QString>

#include <variant>

namespace velkin {

// One thing the user did on the interview card.
struct InterviewAction {
    // Typed an answer and sent it.
    struct Typed {
        QString text;
        bool operator==(const Typed&) const = default;
    };
    // Clicked the card's status pill.
    struct PillClicked {
        bool operator==(const PillClicked&) const = default;
    };

    std::variant<Typed, PillClicked> value;

    bool operator==(const InterviewAction&) const = default;
};

} // namespace velkin
