/*
 * Gives the views their colours, sizes and the application's name through plain getters. It keeps
 * no values of its own: each getter reads a constant or function from the Core permission headers,
 * and colours are turned from hex text into QColor on the way. A change of look therefore belongs
 * in those headers, where the painted items read the same values.
 */
#include "Onboarding/Permissions/Views/OnboardingStyle.h"

#include "Core/Permissions/PanelControls.h"
#include "Core/Permissions/PanelCopy.h"
#include "Core/Permissions/PanelCurves.h"
#include "Core/Permissions/PanelInk.h"
#include "Core/Permissions/SettingsWindow.h"
#include "SharedUI/Colors.h"

namespace velkin {

QColor OnboardingStyle::title() const { return Colors::fromHexOrBlue(PanelInk::title); }
QColor OnboardingStyle::subtitle() const { return Colors::fromHexOrBlue(PanelInk::subtitle); }

QColor OnboardingStyle::buttonLabel(int look) const
{
    // The look arrives as a plain int, and the cast does not check it. A number that matches no
    // case leaves the switch and gets the glossy label colour, just as Glossy itself does through
    // its break.
    switch (ButtonLook(look)) {
    case ButtonLook::Disabled:
        return Colors::fromHexOrBlue(PanelInk::disabledLabel);
    case ButtonLook::Mint:
        return Colors::fromHexOrBlue(PanelInk::mintLabel);
    case ButtonLook::Glossy:
        break;
    }
    return Colors::fromHexOrBlue(PanelInk::glossyLabel);
}

double OnboardingStyle::buttonLabelSize() const { return PanelControls::buttonLabelSize; }
double OnboardingStyle::buttonHeight() const { return PanelControls::buttonHeight; }
double OnboardingStyle::buttonSidePadding() const { return PanelControls::buttonSidePadding; }
double OnboardingStyle::dashesWidth() const { return PanelControls::dashesWidth; }
double OnboardingStyle::dashHeight() const { return PanelControls::dashSize.height(); }
double OnboardingStyle::closeBox() const { return PanelControls::closeBox; }
double OnboardingStyle::checkBox() const { return PanelControls::checkBox; }
// The panel's size comes from PanelCurves, not PanelControls like the button measures.
double OnboardingStyle::panelWidth() const { return PanelCurves::panelSize.width(); }
double OnboardingStyle::panelHeight() const { return PanelCurves::panelSize.height(); }
QColor OnboardingStyle::tileHint() const { return Colors::fromHexOrBlue(PanelInk::tileHint); }
QColor OnboardingStyle::rowLabel() const { return Colors::fromHexOrBlue(PanelInk::rowLabel); }
double OnboardingStyle::tileHintSize() const { return PanelControls::tileHintSize; }
double OnboardingStyle::tileHintMinimumSize() const { return PanelControls::tileHintMinimumSize; }
double OnboardingStyle::rowLabelSize() const { return PanelControls::rowLabelSize; }
double OnboardingStyle::rowIconSide() const { return PanelControls::rowIconSide; }
QString OnboardingStyle::appName() const { return PanelCopy::appName(); }
// The same size that DragTileCard paints its card with, so an item given this width and height
// fits the drawing exactly.
double OnboardingStyle::tileWidth() const { return DragTileLayout::size.width(); }
double OnboardingStyle::tileHeight() const { return DragTileLayout::size.height(); }
// The rectangle is in the tile's coordinates and is the one DragTileCard fills, so an icon and
// label placed by it lie on the painted row.
QRectF OnboardingStyle::appRow() const { return DragTileLayout::appRow; }
double OnboardingStyle::handHeadroom() const { return DragTileLayout::handHeadroom; }

} // namespace velkin
