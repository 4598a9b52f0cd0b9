/*
 * Paints the notes and, while muted, a slash across them; a change of `muted` schedules a repaint.
 */
#include "Onboarding/Tour/Views/SoundGlyph.h"

#include "Core/Tour/TourInk.h"
#include "SharedUI/Colors.h"
#include "SharedUI/PinnedFont.h"

#include <QPainter>

namespace velkin {

namespace {
constexpr double noteSize = 15;
constexpr double mutedOpacity = 0.4;
// Centred on the item, its rising diagonal is the slash: in an item of 20 by 20 the line runs from
// 4, 17 up to 16, 3.
constexpr QSizeF slashBox { 12, 14 };
constexpr double slashWidth = 1.2;
} // namespace

SoundGlyph::SoundGlyph(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &SoundGlyph::changed, this, [this] { update(); });
}

void SoundGlyph::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const QColor ink = Colors::fromHexOrBlue(TourInk::sound);
    // The dimming lives between save and restore, so it does not reach the slash.
    painter->save();
    painter->setOpacity(m_muted ? mutedOpacity : 1);
    // Sized for the resolution of the device painted on.
    painter->setFont(PinnedFont::make(noteSize, QFont::Medium, painter->device()->logicalDpiY()));
    painter->setPen(ink);
    painter->drawText(boundingRect(), Qt::AlignCenter, QStringLiteral("\u266B"));
    painter->restore();
    if (!m_muted)
        return;
    // The slash keeps its full strength over the dimmed notes.
    const QRectF box(QPointF(boundingRect().center().x() - slashBox.width() / 2,
                         boundingRect().center().y() - slashBox.height() / 2),
        slashBox);
    painter->setPen(QPen(ink, slashWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter->drawLine(box.bottomLeft(), box.topRight());
}

} // namespace velkin
