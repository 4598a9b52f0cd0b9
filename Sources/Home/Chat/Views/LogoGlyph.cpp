/*
 * Strokes the logo's outline, fitted to the item's current size. The setters leave their work to
 * change, which ignores an equal value and otherwise stores it, asks for a repaint and emits the
 * signal.
 */
#include "Home/Chat/Views/LogoGlyph.h"

#include "Core/HomeLayout/LogoOutline.h"
#include "SharedUI/ShapePaths.h"

#include <QPainter>
#include <QPen>

namespace velkin {

LogoGlyph::LogoGlyph(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

// Takes any field that can be compared and assigned. The body stands in this file, so only code
// here can instantiate it.
template <typename T> void LogoGlyph::change(T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    update();
    Q_EMIT glyphChanged();
}

void LogoGlyph::setFlat(bool isFlat)
{
    change(m_isFlat, isFlat);
}

void LogoGlyph::setColor(const QColor& color)
{
    change(m_color, color);
}

void LogoGlyph::setLineWidth(double width)
{
    change(m_lineWidth, width);
}

void LogoGlyph::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(m_color, m_lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setMiterLimit(10);
    painter->strokePath(ShapePaths::painterPath(LogoOutline::path(QRectF(0, 0, width(), height()), m_isFlat)), pen);
}

} // namespace velkin
