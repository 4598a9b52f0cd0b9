#pragma once

#include <QString>

namespace velkin {

// The signed-in account, as the server names it.
struct Account {
    QString email;
    QString name;

    bool operator==(const Account&) const = default;
};

} // namespace velkin
