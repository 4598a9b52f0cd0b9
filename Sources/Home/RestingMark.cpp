/*
 * Paints the resting notch in two layers, the faint fill first and the capsule's outline over it.
 * A new notchRect schedules a repaint, and paint() works out all positions from it again, so no
 * geometry is kept between paints.
 */
#include "Home/RestingMark.h"

#include "Core/Notch/NotchPillCurve.h"

#include <QPainter>

namespace velkin {

namespace {

const QColor capsuleInk(0x68, 0x65, 0x75);
constexpr double capsuleTop = 4;
constexpr double capsuleLine = 1;
// Nearly clear, so that the whole notch takes the pointer.
constexpr double fillOpacity = 0.001;

} // namespace

RestingMark::RestingMark(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void RestingMark::setNotchRect(const QRectF& rect)
{
    if (m_notchRect == rect)
        return;
    m_notchRect = rect;
    update();
    Q_EMIT notchRectChanged();
}

void RestingMark::paint(QPainter* painter)
{
    const QRectF notch = m_notchRect.width() > 0 ? m_notchRect : QRectF(0, 0, width(), height());
    painter->setRenderHint(QPainter::Antialiasing);
    QColor fill(Qt::white);
    fill.setAlphaF(fillOpacity);
    painter->fillRect(notch, fill);

    // The pill grows out of this capsule and closes back into it.
    const QSizeF size = NotchPillCurve::restingCapsule;
    const QRectF capsule(notch.center().x() - size.width() / 2, notch.top() + capsuleTop, size.width(), size.height());
    // A pen draws centred on its path, so the path moves in by half the line, 0.5 on each side for
    // a line of 1, and the outline's outer edge meets the capsule's.
    const QRectF inside = capsule.adjusted(capsuleLine / 2, capsuleLine / 2, -capsuleLine / 2, -capsuleLine / 2);
    painter->setPen(QPen(capsuleInk, capsuleLine));
    painter->setBrush(Qt::NoBrush);
    // A radius of half the height makes the ends full half circles.
    painter->drawRoundedRect(inside, inside.height() / 2, inside.height() / 2);
}

} // namespace velkin
