#pragma once

#include "Core/Integrations/IntegrationStatus.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QUrl>

namespace velkin {

// One connected account of an app.
struct IntegrationAccount {
    // The server's identifier, and the record's identity.
    QString id;
    // The name the user gave the account.
    QString label;
    IntegrationStatus status = IntegrationStatus::Ready;

    bool operator==(const IntegrationAccount&) const = default;
};

// The user's connected apps as one statuses call gave them, keyed by app
// slug.
struct IntegrationStatuses {
    // Connecting apps is set up on the server.
    bool setUp = false;
    // Every listed app with a status the system knows.
    QMap<QString, IntegrationStatus> apps;
    // Logo addresses, for the apps whose address was valid.
    QMap<QString, QUrl> logos;
    // In the server's order; an app without accounts has no entry.
    QMap<QString, QList<IntegrationAccount>> accounts;

    bool operator==(const IntegrationStatuses&) const = default;
};

} // namespace velkin
