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

QRectF RestingMark::notch() const
{
    return m_notchRect.width() > 0 ? m_notchRect : QRectF(0, 0, width(), height());
}

// The pill grows out of this capsule and closes back into it.
QRectF RestingMark::capsule() const
{
    const QRectF notch = this->notch();
    const QSizeF size = NotchPillCurve::restingCapsule;
    return QRectF(notch.center().x() - size.width() / 2, notch.top() + capsuleTop, size.width(), size.height());
}

QList<QPainterPath> RestingMark::solidAreas() const
{
    const QRectF capsule = this->capsule();
    QPainterPath area;
    area.addRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
    return { area };
}

void RestingMark::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    QColor fill(Qt::white);
    fill.setAlphaF(fillOpacity);
    painter->fillRect(notch(), fill);

    const QRectF inside = capsule().adjusted(capsuleLine / 2, capsuleLine / 2, -capsuleLine / 2, -capsuleLine / 2);
    painter->setPen(QPen(capsuleInk, capsuleLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(inside, inside.height() / 2, inside.height() / 2);
}

} // namespace velkin
