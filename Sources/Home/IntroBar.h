#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace velkin {

// The small bar the first-run intro shows in the notch of one display.
struct IntroBar {
    quint32 displayID = 0;
    // "#RRGGBB", as the intro chose it.
    QString colorHex;
    // The bar's view times its entrance from it.
    QDateTime shownAt;

    bool operator==(const IntroBar&) const = default;
};

} // namespace velkin
