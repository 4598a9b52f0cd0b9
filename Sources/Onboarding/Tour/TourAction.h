#pragma once

#include "Core/Contracts/InterviewAction.h"

namespace velkin {

// What the tour card sends its controller: a press of one of its buttons, or
// the user's answer on the interview card.
struct TourAction {
    enum class Kind { Interview, ContinueTapped, Back, Skip, ToggleSound, OpenMicMenu, ShowMe };

    Kind kind = Kind::ContinueTapped;
    // Read only for `Interview`.
    InterviewAction interview;

    static TourAction of(Kind kind) { return { kind, {} }; }
    static TourAction answer(InterviewAction action) { return { Kind::Interview, std::move(action) }; }

    bool operator==(const TourAction& other) const
    {
        return kind == other.kind && (kind != Kind::Interview || interview == other.interview);
    }
};

} // namespace velkin
