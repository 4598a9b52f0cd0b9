#pragma once

#include "Core/Integrations/AppActionInfo.h"

#include <QList>
#include <QString>

#include <variant>

namespace velkin {

// The answer to a search of the connected apps' actions.
struct AppActionSearch {
    // The actions found, possibly none.
    struct Actions {
        QList<AppActionInfo> actions;
        bool operator==(const Actions&) const = default;
    };
    // The app the search was limited to is not connected.
    struct NotConnected {
        QString app;
        bool operator==(const NotConnected&) const = default;
    };
    // That app needs the user to sign in again.
    struct Reconnect {
        QString app;
        bool operator==(const Reconnect&) const = default;
    };
    // Connecting apps is not set up on the server.
    struct NotSetUp {
        bool operator==(const NotSetUp&) const = default;
    };

    std::variant<Actions, NotConnected, Reconnect, NotSetUp> value;

    bool operator==(const AppActionSearch&) const = default;
};

} // namespace velkin
