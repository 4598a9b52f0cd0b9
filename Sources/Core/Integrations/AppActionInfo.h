#pragma once

#include <QString>
#include <QStringList>

namespace velkin {

// One action that a search of the connected apps found.
struct AppActionInfo {
    // Given back to `AppActionServer::runAction`.
    QString action;
    // The app the action belongs to.
    QString app;
    // The action's display name.
    QString name;
    QString description;
    // The server's description of the arguments.
    QString inputs;
    // The accounts of the action's app, as the search listed them.
    QStringList accounts;

    bool operator==(const AppActionInfo&) const = default;
};

} // namespace velkin
