#include "Onboarding/Tour/Views/TourStyle.h"

#include "Core/Tour/ShowMeCurve.h"
#include "Core/Tour/TourInk.h"
#include "Core/Tour/TourLayout.h"
#include "SharedUI/Colors.h"

namespace velkin {

QColor TourStyle::showMeSubtitle() const { return Colors::fromHexOrBlue(TourInk::showMeSubtitle); }
double TourStyle::showMeWidth() const { return ShowMeCurve::panelSize.width(); }
double TourStyle::showMeHeight() const { return ShowMeCurve::panelSize.height(); }
double TourStyle::showMeWindowWidth() const { return TourLayout::showMeWindowSize.width(); }
double TourStyle::showMeWindowHeight() const { return TourLayout::showMeWindowSize.height(); }
QColor TourStyle::videoProgress() const { return Colors::fromHexOrBlue(TourInk::videoProgress); }
QColor TourStyle::videoCaption() const { return Colors::fromHexOrBlue(TourInk::videoCaption); }
QColor TourStyle::videoStillTop() const { return Colors::fromHexOrBlue(TourInk::videoStillTop); }
QColor TourStyle::videoStillBottom() const { return Colors::fromHexOrBlue(TourInk::videoStillBottom); }

} // namespace velkin
