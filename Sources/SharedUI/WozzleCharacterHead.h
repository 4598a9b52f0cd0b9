#pragma once

#include "Core/Wozzles/WozzleLook.h"
#include "SharedUI/ChibiHead.h"

#include <QPainter>
#include <QPointF>
#include <QSizeF>

namespace velkin {

// An agent's head as its look chooses it: the dreamy cloud or the puff pal.
struct WozzleCharacterHead {
    WozzleLook look;
    double eyeOpenness = 1;
    double size = 0;

    // The head's layout box; callers turn and scale it about the box's
    // centre. The character itself is drawn a little below that centre.
    QSizeF layoutSize() const;
    void paint(QPainter& painter, const QPointF& layoutCentre) const;
};

ChibiHead::HairStyle chibiStyle(WozzleHairStyle style);

} // namespace velkin
