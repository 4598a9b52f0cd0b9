#pragma once

#include <QRectF>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace velkin {

// One numbered element of a read window. Actions address it by `index`,
// which is valid only within the reading that produced it.
struct ComputerElement {
    // From 1, in collection order.
    qint64 index = 0;
    // The plain role name, such as "button" or "text field".
    QString role;
    // White space collapsed, at most 80 characters; may be empty.
    QString label;
    // Only for roles that show values; white space collapsed, at most 80
    // characters.
    std::optional<QString> value;
    // In whole screenshot pixels.
    QRectF frame;
    // On screen, in points (top-left origin, y down).
    QRectF screenFrame;
    bool isEnabled = true;
    // A secure text field: its value is never read or shown.
    bool isSecure = false;

    bool operator==(const ComputerElement&) const = default;
};

} // namespace velkin
