#pragma once

#include "Core/Coordinates/DisplayCapture.h"

#include <QList>
#include <QPointF>

#include <optional>

namespace velkin {

// Where a user's click landed in the screenshots a progress check sends.
struct WalkthroughClick {
    // In the screenshot's pixels.
    QPointF point;
    // 1-based, in capture order.
    int screenIndex = 1;

    bool operator==(const WalkthroughClick&) const = default;

    // The first capture whose display holds the global point (its minimum
    // edges inside, its maximum edges outside); nothing when none does.
    static std::optional<WalkthroughClick> place(const QPointF& global, const QList<DisplayCapture>& captures);
};

} // namespace velkin
