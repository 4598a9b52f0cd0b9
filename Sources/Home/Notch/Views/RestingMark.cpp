#include "Home/Notch/Views/RestingMark.h"

#include "Core/Notch/NotchPillCurve.h"

#include <QPainter>

namespace velkin {

namespace {

const QColor capsuleInk(0x68, 0x65, 0x75);
constexpr double capsuleTop = 4;
constexpr double capsuleLine = 1;

QPainterPath roundedPath(const QRectF& rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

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

QRectF RestingMark::notch() const
{
    return m_notchRect.width() > 0 ? m_notchRect : QRectF(0, 0, width(), height());
}

QRectF RestingMark::capsule() const
{
    const QRectF area = notch();
    const QSizeF size = NotchPillCurve::restingCapsule;
    return { area.center().x() - size.width() / 2, area.top() + capsuleTop, size.width(), size.height() };
}

void RestingMark::paint(QPainter* painter)
{
    // The pill grows out of this capsule and closes back into it. The rest
    // of the notch is left clear: it takes the pointer through the window's
    // input shape, not through paint.
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF inside = capsule().adjusted(capsuleLine / 2, capsuleLine / 2, -capsuleLine / 2, -capsuleLine / 2);
    painter->setPen(QPen(capsuleInk, capsuleLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(inside, inside.height() / 2, inside.height() / 2);
}

QList<QPainterPath> RestingMark::solidAreas() const
{
    const QRectF drawn = capsule();
    return { roundedPath(drawn, drawn.height() / 2) };
}

QList<QPainterPath> RestingMark::pointerAreas() const
{
    return { roundedPath(notch(), 0) };
}

} // namespace velkin
