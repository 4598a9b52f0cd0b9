/*
 * Draws the home mascot in layers: a glow at the back, then a puff pal's head or a cloud with
 * eyes, then the two paws. Each setter drops an equal value, stores a new one, and calls redraw()
 * before emitting its signal. The base class asks for overhang() to size its canvas and later
 * calls paintPicture(), which takes the part rectangles from MascotLayout and measures the rest as
 * shares of the width.
 */
#include "SharedUI/HomeMascot.h"

#include "Core/HomeLayout/MascotLayout.h"
#include "SharedUI/CentredBox.h"
#include "SharedUI/ChibiHead.h"
#include "SharedUI/Colors.h"
#include "SharedUI/MascotShapes.h"
#include "SharedUI/SleepyEye.h"

#include <QLinearGradient>
#include <QPainter>

namespace velkin {

HomeMascot::HomeMascot(QQuickItem* parent)
    : OverhangingItem(parent)
{
    setHeightPerWidth(MascotLayout::heightRatio);
}

void HomeMascot::setStyle(MascotEnums::Style style)
{
    // Casting by value relies on the checks in MascotEnums.h that both enumerations number their
    // cases alike.
    const auto value = BuddyStyle(style);
    if (value == m_style)
        return;
    m_style = value;
    redraw();
    Q_EMIT styleChanged();
}

void HomeMascot::setColorHex(const QString& hex)
{
    if (hex == m_colorHex)
        return;
    m_colorHex = hex;
    redraw();
    Q_EMIT colorHexChanged();
}

void HomeMascot::setEyesClosed(bool closed)
{
    if (closed == m_eyesClosed)
        return;
    m_eyesClosed = closed;
    redraw();
    Q_EMIT eyesClosedChanged();
}

void HomeMascot::setShowsPaws(bool shows)
{
    if (shows == m_showsPaws)
        return;
    m_showsPaws = shows;
    redraw();
    Q_EMIT showsPawsChanged();
}

QMarginsF HomeMascot::overhang() const
{
    // The glow's blur reaches well out of the frame.
    const double w = width();
    // At width 100 the canvas grows by 40 on each side, to 180 across. Top and bottom follow the
    // width too, not the height.
    return { 0.4 * w, 0.4 * w, 0.4 * w, 0.4 * w };
}

void HomeMascot::paintPicture(QPainter& painter)
{
    const double w = width();
    if (w <= 0)
        return;
    const MascotParts parts = MascotLayout::home(w, m_showsPaws);
    const QColor color = Colors::fromHexOrBlue(m_colorHex);

    m_glow.paintUnderMascot(painter, *parts.glow, color, w);

    const QRectF& head = *parts.head;
    if (m_style == BuddyStyle::PuffPals) {
        const ChibiHead chibi { color, color, ChibiHead::HairStyle::Buns, m_eyesClosed ? 0.1 : 1.0 };
        chibi.paint(painter, centredBox(head.center(), QSizeF(0.78 * w, 0.78 * w)));
    } else {
        paintCloud(painter, head, color);
    }

    if (parts.leftPaw && parts.rightPaw) {
        QColor tint(Qt::white);
        tint.setAlphaF(0.25f);
        painter.save();
        painter.setPen(Qt::NoPen);
        // Both paws get the mascot's colour first and the white tint second, which lightens them a
        // quarter of the way to white.
        for (const QColor& fill : { color, tint }) {
            painter.setBrush(fill);
            painter.drawEllipse(*parts.leftPaw);
            painter.drawEllipse(*parts.rightPaw);
        }
        painter.restore();
    }
}

void HomeMascot::paintCloud(QPainter& painter, const QRectF& head, const QColor& color) const
{
    const double w = width();
    const QPainterPath cloud = CloudShape::path(head);
    QLinearGradient sheen(head.topLeft(), head.bottomLeft());
    QColor white(Qt::white);
    white.setAlphaF(0.35f);
    sheen.setColorAt(0, white);
    white.setAlphaF(0);
    sheen.setColorAt(1, white);
    painter.fillPath(cloud, color);
    painter.fillPath(cloud, sheen);
    // Shut eyes are flat dashes.
    const SleepyEye eye { m_eyesClosed ? 0.0 : 1.0, 0.17 * w };
    eye.paintPair(painter, head.center() + QPointF(0, 0.02 * w), 0.14 * w);
}

} // namespace velkin
