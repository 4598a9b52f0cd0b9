#pragma once

#include <QSizeF>

namespace velkin {

// The opening home window at one moment.
struct HomeReveal {
    QSizeF size;
    // False while it is still the small panel.
    bool showsContent = false;
    double cornerRadius = 0;

    bool operator==(const HomeReveal&) const = default;
};

// The home window growing out of the notch and shrinking back into it. Times
// are seconds since the motion began; with reduced motion every curve jumps
// to its end.
namespace HomeRevealCurve {

// A small panel for a moment, then eased out to the full body.
HomeReveal homeOpening(double elapsed, const QSizeF& full, bool reduceMotion);
// From whatever size the opening had reached after `openedFor` seconds into
// the neck, eased in.
QSizeF homeClosingSize(double elapsed, double openedFor, const QSizeF& neck, const QSizeF& full, bool reduceMotion);
// Straight from the neck to the full size, eased out.
QSizeF openingSize(double elapsed, const QSizeF& neck, const QSizeF& full, bool reduceMotion);
// Straight from the full size into the neck, eased in.
QSizeF closingSize(double elapsed, const QSizeF& neck, const QSizeF& full, bool reduceMotion);

} // namespace HomeRevealCurve

} // namespace velkin
