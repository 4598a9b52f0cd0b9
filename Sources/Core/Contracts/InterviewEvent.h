#pragma once

#include "Core/Contracts/InterviewStatus.h"

#include <QString>

#include <variant>

namespace velkin {

// One change the interview session tells the interview card.
struct InterviewEvent {
    struct Status {
        InterviewStatus status;
        bool operator==(const Status&) const = default;
    };
    // A new line of the interviewer.
    struct Bubble {
        QString text;
        bool operator==(const Bubble&) const = default;
    };
    // The interviewer's typing indicator shows or hides.
    struct Typing {
        bool isTyping = false;
        bool operator==(const Typing&) const = default;
    };
    // The interviewer's voice starts or stops.
    struct Speaking {
        bool isSpeaking = false;
        bool operator==(const Speaking&) const = default;
    };
    struct Finished {
        bool savedNotes = false;
        bool operator==(const Finished&) const = default;
    };
    struct ClearBubbles {
        bool operator==(const ClearBubbles&) const = default;
    };

    std::variant<Status, Bubble, Typing, Speaking, Finished, ClearBubbles> value;

    bool operator==(const InterviewEvent&) const = default;
};

} // namespace velkin
