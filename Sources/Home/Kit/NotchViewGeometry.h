#pragma once

#include "Core/HomeLayout/HomeGeometry.h"
#include "Core/Notch/NotchGeometry.h"

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// What the notch views of one screen need of its notch and home geometries,
// as a value QML reads (`required property notchViewGeometry geometry`).
// Frames of the window's own content are y down; `notchRect` and
// `badgeCentre` are in the badge's resting frame, which a view centres
// horizontally in whatever width its window has.
struct NotchViewGeometry {
    Q_GADGET
    QML_VALUE_TYPE(notchViewGeometry)

    Q_PROPERTY(QSizeF pillSize MEMBER pillSize)
    Q_PROPERTY(double introBuddyInset MEMBER introBuddyInset)
    Q_PROPERTY(double notchHeight MEMBER notchHeight)
    Q_PROPERTY(QRectF notchRect MEMBER notchRect)
    Q_PROPERTY(QPointF badgeCentre MEMBER badgeCentre)
    Q_PROPERTY(double badgeFrameWidth MEMBER badgeFrameWidth)
    Q_PROPERTY(QSizeF neckSize MEMBER neckSize)

public:
    // The status pill's frame.
    QSizeF pillSize;
    // From the intro bar's right edge to the companion's centre in it.
    double introBuddyInset = 0;
    // The height of the resting mark, which the quick peek hangs below.
    double notchHeight = 0;
    QRectF notchRect;
    QPointF badgeCentre;
    double badgeFrameWidth = 0;
    // The neck that joins a notice or the greeting to the screen's top.
    QSizeF neckSize;
    // Full sizes of the greeting and of a notice with and without a button.
    QSizeF helloSize;
    QSizeF noticeSize;
    QSizeF noticeSizeWithButton;

    static NotchViewGeometry of(const NotchGeometry& notch, const HomeGeometry& home);

    bool operator==(const NotchViewGeometry&) const = default;
};

} // namespace velkin
