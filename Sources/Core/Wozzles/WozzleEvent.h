#pragma once

#include "Core/Wozzles/WozzleWork.h"

#include <QUuid>

#include <variant>

namespace velkin {

// What asked for an agent run.
enum class WozzleRunOrigin { HandOff, Voice, Typed, Onboarding, Suggestion, Routine };

// The one notification of the agent machinery: a run of the agent in a chat
// started, ended, or waits for the user's answer on an allow card. Listeners
// read anything further from the chat store.
struct WozzleEvent {
    struct Started {
        QUuid chatID;
        WozzleRunOrigin origin = WozzleRunOrigin::Typed;
        bool operator==(const Started&) const = default;
    };
    struct Ended {
        QUuid chatID;
        // Done, failed or stopped.
        WozzleWork::State state = WozzleWork::State::Done;
        bool operator==(const Ended&) const = default;
    };
    struct NeedsYou {
        QUuid chatID;
        bool operator==(const NeedsYou&) const = default;
    };

    std::variant<Started, Ended, NeedsYou> value;

    static WozzleEvent started(QUuid chatID, WozzleRunOrigin origin) { return { Started { chatID, origin } }; }
    static WozzleEvent ended(QUuid chatID, WozzleWork::State state) { return { Ended { chatID, state } }; }
    static WozzleEvent needsYou(QUuid chatID) { return { NeedsYou { chatID } }; }

    QUuid chatID() const
    {
        return std::visit([](const auto& event) { return event.chatID; }, value);
    }

    bool operator==(const WozzleEvent&) const = default;
};

} // namespace velkin
