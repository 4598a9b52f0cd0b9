#pragma once

#include <QUuid>

#include <variant>

namespace velkin {

// Who operates the computer. The driver keeps a latest reading and a task
// window per actor, and the guard refuses some apps to agents only.
struct ComputerActor {
    // A background agent, by its chat's id.
    struct Wozzle {
        QUuid chatID;
        bool operator==(const Wozzle&) const = default;
    };

    // The voice assistant.
    struct Buddy {
        bool operator==(const Buddy&) const = default;
    };

    std::variant<Wozzle, Buddy> value;

    static ComputerActor wozzle(QUuid chatID) { return { Wozzle { chatID } }; }
    static ComputerActor buddy() { return { Buddy {} }; }

    bool isBuddy() const { return std::holds_alternative<Buddy>(value); }

    bool operator==(const ComputerActor&) const = default;
};

} // namespace velkin
