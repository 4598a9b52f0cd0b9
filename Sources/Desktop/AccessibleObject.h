#pragma once

#include <QString>

namespace velkin {

// One object on the accessibility bus: the bus name of the application that
// serves it and its object path. Two references to the same element are
// equal.
struct AccessibleObject {
    QString service;
    QString path;

    bool operator==(const AccessibleObject&) const = default;
};

} // namespace velkin
