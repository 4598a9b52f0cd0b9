#pragma once

#include <QString>

#include <variant>

namespace velkin {

// What the cursor companion is doing, as the overlay draws it and the notch
// mirrors it.
struct BuddyMode {
    struct FollowingCursor {
        bool operator==(const FollowingCursor&) const = default;
    };
    struct Listening {
        bool operator==(const Listening&) const = default;
    };
    struct Thinking {
        bool operator==(const Thinking&) const = default;
    };
    struct Drawing {
        bool operator==(const Drawing&) const = default;
    };
    struct Speaking {
        bool operator==(const Speaking&) const = default;
    };
    // Operating an app for the user; the app's name is shown.
    struct Acting {
        QString app;
        bool operator==(const Acting&) const = default;
    };

    std::variant<FollowingCursor, Listening, Thinking, Drawing, Speaking, Acting> value;

    static BuddyMode followingCursor() { return { FollowingCursor {} }; }
    static BuddyMode listening() { return { Listening {} }; }
    static BuddyMode thinking() { return { Thinking {} }; }
    static BuddyMode drawing() { return { Drawing {} }; }
    static BuddyMode speaking() { return { Speaking {} }; }
    static BuddyMode acting(QString app) { return { Acting { std::move(app) } }; }

    bool isActing() const { return std::holds_alternative<Acting>(value); }

    bool operator==(const BuddyMode&) const = default;
};

} // namespace velkin
