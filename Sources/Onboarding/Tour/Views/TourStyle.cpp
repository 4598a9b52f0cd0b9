/*
 * Gathers the tour's colours and sizes behind getters that hold no state: each call reads a
 * constant from the ink and layout headers and, for a colour, converts it to a QColor. To change a
 * value, change its constant, not the getter.
 */
#include "Onboarding/Tour/Views/TourStyle.h"

#include "Core/Tour/InterviewInk.h"
#include "Core/Tour/ShowMeCurve.h"
#include "Core/Tour/TourInk.h"
#include "Core/Tour/TourLayout.h"
#include "SharedUI/Colors.h"

namespace velkin {

QColor TourStyle::showMeSubtitle() const { return Colors::fromHexOrBlue(TourInk::showMeSubtitle); }
// The panel's size and the window's size come from separate constants, one in ShowMeCurve and one
// in TourLayout, so a change to one does not reach the other.
double TourStyle::showMeWidth() const { return ShowMeCurve::panelSize.width(); }
double TourStyle::showMeHeight() const { return ShowMeCurve::panelSize.height(); }
double TourStyle::showMeWindowWidth() const { return TourLayout::showMeWindowSize.width(); }
double TourStyle::showMeWindowHeight() const { return TourLayout::showMeWindowSize.height(); }
QColor TourStyle::videoProgress() const { return Colors::fromHexOrBlue(TourInk::videoProgress); }
QColor TourStyle::videoCaption() const { return Colors::fromHexOrBlue(TourInk::videoCaption); }
// The top and bottom colours are handed out singly; building a gradient from them is left to the
// caller.
QColor TourStyle::videoStillTop() const { return Colors::fromHexOrBlue(TourInk::videoStillTop); }
QColor TourStyle::videoStillBottom() const { return Colors::fromHexOrBlue(TourInk::videoStillBottom); }
QColor TourStyle::cardFill() const
{
    // The opacity is a constant of its own, apart from the colour, and has to be applied after the
    // conversion. The cast is there because setAlphaF takes a float in Qt 6.
    QColor fill = Colors::fromHexOrBlue(TourInk::cardFill);
    fill.setAlphaF(float(TourInk::cardFillOpacity));
    return fill;
}
// Has its own constant and no opacity step, so changes to cardFill do not carry over to it.
QColor TourStyle::flatCard() const { return Colors::fromHexOrBlue(TourInk::flatCard); }
QColor TourStyle::hairline() const { return Colors::fromHexOrBlue(TourInk::hairline); }
QColor TourStyle::title() const { return Colors::fromHexOrBlue(TourInk::title); }
QColor TourStyle::body() const { return Colors::fromHexOrBlue(TourInk::body); }
// This and skip return colours, unlike the methods of the same names in TourCardFrame, which send
// actions.
QColor TourStyle::back() const { return Colors::fromHexOrBlue(TourInk::back); }
QColor TourStyle::skip() const { return Colors::fromHexOrBlue(TourInk::skip); }
QColor TourStyle::status() const { return Colors::fromHexOrBlue(TourInk::status); }
QColor TourStyle::sideWord() const { return Colors::fromHexOrBlue(TourInk::sideWord); }
QColor TourStyle::chipText() const { return Colors::fromHexOrBlue(TourInk::chipText); }
QColor TourStyle::pickerFill() const { return Colors::fromHexOrBlue(TourInk::pickerFill); }
QColor TourStyle::pickerEdge() const { return Colors::fromHexOrBlue(TourInk::pickerEdge); }
QColor TourStyle::pickerIcon() const { return Colors::fromHexOrBlue(TourInk::pickerIcon); }
QColor TourStyle::pickerChevron() const { return Colors::fromHexOrBlue(TourInk::pickerChevron); }
QColor TourStyle::disabledButtonTop() const { return Colors::fromHexOrBlue(TourInk::disabledButtonTop); }
QColor TourStyle::disabledButtonBottom() const { return Colors::fromHexOrBlue(TourInk::disabledButtonBottom); }
QColor TourStyle::disabledLabel() const { return Colors::fromHexOrBlue(TourInk::disabledLabel); }
QColor TourStyle::demoKeysBackground() const { return Colors::fromHexOrBlue(TourInk::demoKeysBackground); }
// From here on the colours come from InterviewInk, so editing one of those constants also affects
// any other code that reads it.
QColor TourStyle::pillText() const { return Colors::fromHexOrBlue(InterviewInk::pillText); }
QColor TourStyle::fieldFill() const { return Colors::fromHexOrBlue(InterviewInk::fieldFill); }
QColor TourStyle::fieldEdge() const { return Colors::fromHexOrBlue(InterviewInk::fieldEdge); }
// Which of the two placeholder colours applies is the caller's choice; no state is kept here to
// decide it.
QColor TourStyle::placeholderActive() const { return Colors::fromHexOrBlue(InterviewInk::placeholderActive); }
QColor TourStyle::placeholderIdle() const { return Colors::fromHexOrBlue(InterviewInk::placeholderIdle); }
QColor TourStyle::typed() const { return Colors::fromHexOrBlue(InterviewInk::typed); }

} // namespace velkin
