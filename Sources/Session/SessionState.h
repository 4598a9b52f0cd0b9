#pragma once

#include <QString>

#include <variant>

namespace velkin {

// What the voice assistant is doing right now. The coordinator keeps one and
// pairs every change with the companion's mode; others only ask whether it
// is idle or listening.
struct SessionState {
    struct Idle {
        bool operator==(const Idle&) const = default;
    };
    struct Listening {
        bool operator==(const Listening&) const = default;
    };
    struct Thinking {
        bool operator==(const Thinking&) const = default;
    };
    struct Speaking {
        bool operator==(const Speaking&) const = default;
    };
    struct Pointing {
        bool operator==(const Pointing&) const = default;
    };
    // A runner works in the app of that name.
    struct Acting {
        QString app;
        bool operator==(const Acting&) const = default;
    };
    // The walkthrough shows the step with that number.
    struct Walkthrough {
        int step = 0;
        bool operator==(const Walkthrough&) const = default;
    };

    std::variant<Idle, Listening, Thinking, Speaking, Pointing, Acting, Walkthrough> value;

    static SessionState idle() { return { Idle {} }; }
    static SessionState listening() { return { Listening {} }; }
    static SessionState thinking() { return { Thinking {} }; }
    static SessionState speaking() { return { Speaking {} }; }
    static SessionState pointing() { return { Pointing {} }; }
    static SessionState acting(QString app) { return { Acting { std::move(app) } }; }
    static SessionState walkthrough(int step) { return { Walkthrough { step } }; }

    bool isIdle() const { return std::holds_alternative<Idle>(value); }
    bool isListening() const { return std::holds_alternative<Listening>(value); }

    bool operator==(const SessionState&) const = default;
};

} // namespace velkin
