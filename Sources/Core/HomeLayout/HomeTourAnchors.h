#pragma once

#include <QHash>
#include <QRectF>
#include <QUuid>

#include <optional>

namespace velkin {

// Where the home tour's targets are on the screen that shows the home
// window. Every rectangle is in screen coordinates (y up); rows that do not
// fit in the list have no entry.
struct HomeTourAnchors {
    quint32 displayID = 0;
    QRectF screenFrame;
    std::optional<QRectF> chatList;
    // The empty state's talk pill, while it is shown.
    std::optional<QRectF> talkPill;
    QHash<QUuid, QRectF> rows;
    QHash<QUuid, QRectF> avatars;

    bool operator==(const HomeTourAnchors&) const = default;
};

} // namespace velkin
