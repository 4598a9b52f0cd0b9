#pragma once

#include "Core/Integrations/AppActionDetail.h"

#include <QList>
#include <QString>

namespace velkin {

// An app action waiting for the user's yes.
struct AppActionApproval {
    // The app as the server names it.
    QString app;
    // The action's display name.
    QString name;
    // What the action would do.
    QList<AppActionDetail> details;

    bool operator==(const AppActionApproval&) const = default;
};

} // namespace velkin
