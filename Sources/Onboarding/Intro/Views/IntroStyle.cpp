/*
 * Supplies the QML-facing style values whose sources lie in the shared intro constants. Colours
 * start as hex strings, pass through ink, and in two cases get a separate opacity from withAlpha.
 * Sizes are handed on unchanged from the layout constants. The getters keep no state, so they may
 * be called in any order.
 */
#include "Onboarding/Intro/Views/IntroStyle.h"

#include "Core/Intro/BuddyPalette.h"
#include "Core/Intro/IntroInk.h"
#include "Core/Intro/IntroLayout.h"
#include "SharedUI/Colors.h"

namespace velkin {

namespace {

// Hex text is parsed again on each call, since nothing is cached here.
QColor ink(QStringView hex) { return Colors::fromHexOrBlue(hex); }

// Takes the colour by value, so the caller's own colour keeps its alpha. Alpha runs from 0, clear,
// to 1, opaque.
QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

} // namespace

QColor IntroStyle::title() const { return ink(IntroInk::title); }
QColor IntroStyle::subtitle() const { return ink(IntroInk::subtitle); }
QColor IntroStyle::back() const { return ink(IntroInk::back); }
// Hue and opacity are separate constants, so either can change without touching the other.
QColor IntroStyle::cardFill() const { return withAlpha(ink(IntroInk::cardFill), IntroInk::cardFillOpacity); }
QColor IntroStyle::flatCard() const { return ink(IntroInk::flatCard); }
QColor IntroStyle::dimmedPage() const { return ink(IntroInk::dimmedPage); }
// White by name rather than hex, so only the opacity is tuned in IntroInk.
QColor IntroStyle::hairline() const { return withAlpha(Qt::white, IntroInk::hairlineOpacity); }
QColor IntroStyle::chipFill() const { return ink(IntroInk::chipFill); }
QColor IntroStyle::chipBorder() const { return ink(IntroInk::chipBorder); }
QColor IntroStyle::chipHover() const { return ink(IntroInk::chipHover); }
QColor IntroStyle::chipLabel() const { return ink(IntroInk::chipLabel); }
QColor IntroStyle::chipPickedLabel() const { return ink(IntroInk::chipPickedLabel); }
QColor IntroStyle::tileFill() const { return ink(IntroInk::tileFill); }
QColor IntroStyle::tileBorder() const { return ink(IntroInk::tileBorder); }
QColor IntroStyle::tilePicked() const { return ink(IntroInk::tilePicked); }
QColor IntroStyle::signInMessage() const { return ink(IntroInk::signInMessage); }
QColor IntroStyle::welcomeBlue() const { return ink(BuddyPalette::welcomeBlue); }
double IntroStyle::cardWidth() const { return IntroLayout::cardWidth; }

double IntroStyle::chipLabelSize() const { return IntroLayout::chipLabelSize; }

double IntroStyle::chipLeadingInset() const { return IntroLayout::chipLeadingInset; }

double IntroStyle::chipTrailingInset() const { return IntroLayout::chipTrailingInset; }

double IntroStyle::chipIconSize() const { return IntroLayout::chipIconSize; }

double IntroStyle::chipIconGap() const { return IntroLayout::chipIconGap; }

double IntroStyle::chipSpacing() const { return IntroLayout::chipSpacing; }

} // namespace velkin
