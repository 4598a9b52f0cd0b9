#pragma once

#include "Core/Wozzles/WozzleLook.h"

#include <QList>
#include <QString>
#include <QUuid>

namespace velkin {

// What the morning greeting card under the notch says, as the morning cycle
// decided it.
struct MorningHello {
    // The suggestion batch it greets.
    QUuid batchID;
    // The faces of the agents to draw.
    QList<WozzleLook> looks;
    QString greeting;
    QString line;
    QString preview;

    bool operator==(const MorningHello&) const = default;
};

} // namespace velkin
