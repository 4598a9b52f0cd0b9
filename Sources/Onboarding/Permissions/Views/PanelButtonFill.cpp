/*
 * Paints the button's capsule to fill the item, choosing gradient and borders by look. A changed
 * look is stored, schedules a repaint and is then announced to QML. Disabled and mint finish
 * inside the switch, while glossy goes on to the layered painting below it.
 */
#include "Onboarding/Permissions/Views/PanelButtonFill.h"

#include "Core/Permissions/PanelControls.h"
#include "Core/Permissions/PanelCopy.h"
#include "Onboarding/Permissions/Views/PanelPainting.h"
#include "SharedUI/Capsule.h"

#include <QPainter>

namespace velkin {

PanelButtonFill::PanelButtonFill(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void PanelButtonFill::setLook(int look)
{
    // Stops a binding that writes the same look again from causing a repaint and a signal.
    if (look == m_look)
        return;
    m_look = look;
    update();
    Q_EMIT lookChanged();
}

void PanelButtonFill::paint(QPainter* painter)
{
    using namespace PanelControls;
    using namespace PanelPainting;
    const QRectF frame = boundingRect();
    painter->setRenderHint(QPainter::Antialiasing);
    // There is no default case, so a number that matches no look leaves the switch and is painted
    // as glossy.
    switch (ButtonLook(m_look)) {
    case ButtonLook::Disabled:
        painter->fillPath(Capsule::path(frame), gradient(frame, PanelInk::disabled));
        return;
    case ButtonLook::Mint:
        painter->fillPath(Capsule::path(frame), gradient(frame, PanelInk::mint));
        strokeInside(*painter, frame, mintBorder, ink(PanelInk::mintBorder));
        return;
    case ButtonLook::Glossy:
        break;
    }
    painter->fillPath(Capsule::path(frame), gradient(frame, PanelInk::glossy));
    const QRectF sheen = frame.adjusted(glossHighlightInset, glossHighlightInset, -glossHighlightInset,
        -glossHighlightInset);
    // The fade ends at half height, and past its last stop a gradient keeps that stop's colour, so
    // the lower half gets no highlight.
    QLinearGradient highlight(sheen.topLeft(), QPointF(sheen.left(), sheen.center().y()));
    highlight.setColorAt(0, QColor::fromRgbF(1, 1, 1, float(glossHighlightOpacity)));
    highlight.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
    strokeInside(*painter, sheen.adjusted(-glossHighlightWidth / 2, -glossHighlightWidth / 2,
                               glossHighlightWidth / 2, glossHighlightWidth / 2),
        glossHighlightWidth, highlight);
    strokeInside(*painter, frame, glossInnerBorder, ink(PanelInk::glossyInner));
    // Both borders start at the capsule's edge, so this one has to come last to lie over the inner
    // one.
    strokeInside(*painter, frame, glossOuterBorder, ink(PanelInk::glossyOuter));
}

} // namespace velkin
