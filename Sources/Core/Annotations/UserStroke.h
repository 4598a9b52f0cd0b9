#pragma once

#include <QList>
#include <QPointF>
#include <QtGlobal>

namespace velkin {

// One stroke the user drew while circling something (circle-to-ask), in
// overlay-local points of its display, in drawing order.
struct UserStroke {
    quint32 displayID = 0;
    QList<QPointF> points;

    bool operator==(const UserStroke&) const = default;
};

} // namespace velkin
