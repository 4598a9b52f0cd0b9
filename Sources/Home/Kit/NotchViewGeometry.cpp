/*
 * Copies what the views need out of the two geometries into one plain value, which does not follow
 * them if they change later.
 */
#include "Home/Kit/NotchViewGeometry.h"

namespace velkin {

NotchViewGeometry NotchViewGeometry::of(const NotchGeometry& notch, const HomeGeometry& home)
{
    // Designated initialisers must keep the order of the struct's declarations. The inset is a
    // distance: a right edge at 300 and a centre at 280 give 20.
    return {
        .pillSize = notch.pillFrame().size(),
        .introBuddyInset = notch.introBarFrame().right() - notch.introBarBuddyCentre().x(),
        .notchHeight = notch.restingFrame().height(),
        .notchRect = notch.notchRect(),
        .badgeCentre = notch.badgeCentre(),
        .badgeFrameWidth = notch.badgeRestingFrame().width(),
        .neckSize = home.neckSize(),
        .helloSize = home.helloFrame().size(),
        .noticeSize = home.noticeFrame(false).size(),
        .noticeSizeWithButton = home.noticeFrame(true).size(),
    };
}

} // namespace velkin
