#pragma once

#include <QDateTime>
#include <QPointF>
#include <QString>
#include <QUuid>
#include <QtGlobal>

namespace velkin {

// A small copy of the companion in the new agent's colour, flying from the
// companion to where the agent shows up.
struct SpawnFlight {
    QUuid id;
    // The display on whose overlay the flight is drawn.
    quint32 displayID = 0;
    // Overlay-local points.
    QPointF from;
    QPointF to;
    // "#" and six hexadecimal digits.
    QString colorHex;
    QDateTime start;

    bool operator==(const SpawnFlight&) const = default;
};

} // namespace velkin
