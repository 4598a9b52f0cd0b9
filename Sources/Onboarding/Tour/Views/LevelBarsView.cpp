/*
 * Draws the level as a centred row of capsules, repainting whenever one of its properties changes.
 */
#include "Onboarding/Tour/Views/LevelBarsView.h"

#include "Core/Tour/LevelBars.h"
#include "Core/Tour/TourInk.h"
#include "SharedUI/Capsule.h"
#include "SharedUI/Colors.h"

#include <QPainter>

namespace velkin {

LevelBarsView::LevelBarsView(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &LevelBarsView::changed, this, [this] { update(); });
}

void LevelBarsView::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const QList<double> heights = LevelBars::heights(m_level);
    // The last bar adds its width, not a whole pitch: 16 bars span 15 pitches and one width.
    const double rowWidth = (LevelBars::count - 1) * LevelBars::pitch + LevelBars::width;
    const double left = (width() - rowWidth) / 2;
    const double middle = height() / 2;
    const QColor rest = Colors::fromHexOrBlue(TourInk::barRest);
    for (int i = 0; i < heights.size(); ++i) {
        const double h = heights[i];
        const QRectF bar(left + i * LevelBars::pitch, middle - h / 2, LevelBars::width, h);
        // value() gives 0 for an index past the end, so a bar without a light is drawn at rest.
        painter->fillPath(Capsule::path(bar), Colors::mixed(rest, m_color, m_lights.value(i)));
    }
}

} // namespace velkin
