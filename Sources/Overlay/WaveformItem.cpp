/*
 * Draws a row of rounded bars whose heights follow from the level, the time and each bar's index.
 * The setters skip unchanged values and otherwise signal and request a repaint. The bars are
 * rebuilt whenever they are asked for, so the painted shape and the solid area come from the same
 * calculation.
 */
#include "Overlay/WaveformItem.h"

#include "Core/Overlay/BuddyGlyphRules.h"
#include "Core/Support/ReferenceDate.h"
#include "SharedUI/OutlineGlow.h"

#include <QPainter>

namespace velkin {

namespace {

// Only sizes the item; `bars` does not limit heights to it.
constexpr double tallestBar = 14.5;
constexpr double cornerRadius = 1.5;

double rowWidth()
{
    const auto bars = double(BuddyGlyphRules::waveformProfile.size());
    // There is one gap fewer than there are bars, as none follows the last.
    return bars * BuddyGlyphRules::waveformBarWidth + (bars - 1) * BuddyGlyphRules::waveformBarSpacing;
}

} // namespace

WaveformItem::WaveformItem(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setImplicitSize(rowWidth() + 2 * BuddyGlyphRules::glyphGlowRadius, tallestBar + 2 * BuddyGlyphRules::glyphGlowRadius);
}

void WaveformItem::setLevel(double level)
{
    if (m_level == level)
        return;
    m_level = level;
    Q_EMIT levelChanged();
    update();
}

void WaveformItem::setColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

void WaveformItem::setTime(const QDateTime& time)
{
    if (m_time == time)
        return;
    m_time = time;
    Q_EMIT timeChanged();
    update();
}

QPainterPath WaveformItem::bars() const
{
    // An item whose time has not been set yet still draws its bars, as they stand at time zero.
    const double time = m_time.isValid() ? ReferenceDate::seconds(m_time) : 0;
    const double left = (width() - rowWidth()) / 2;
    QPainterPath bars;
    for (int bar = 0; bar < int(BuddyGlyphRules::waveformProfile.size()); ++bar) {
        const double height = BuddyGlyphRules::waveformBarHeight(bar, m_level, time);
        const double x = left + bar * (BuddyGlyphRules::waveformBarWidth + BuddyGlyphRules::waveformBarSpacing);
        // Each bar is centred vertically, so it grows up and down alike: a height of 10 in an item
        // 30 high spans 10 to 20.
        bars.addRoundedRect(QRectF(x, (this->height() - height) / 2, BuddyGlyphRules::waveformBarWidth, height),
                            cornerRadius, cornerRadius);
    }
    return bars;
}

void WaveformItem::paint(QPainter* painter)
{
    const QPainterPath bars = this->bars();
    painter->setRenderHint(QPainter::Antialiasing);
    QColor glow = m_color;
    // Replaces the colour's own alpha instead of scaling it, so a translucent colour glows as
    // strongly as an opaque one.
    glow.setAlphaF(float(BuddyGlyphRules::glyphGlowOpacity));
    OutlineGlow::paint(*painter, bars, glow, BuddyGlyphRules::glyphGlowRadius);
    painter->fillPath(bars, m_color);
}

} // namespace velkin
