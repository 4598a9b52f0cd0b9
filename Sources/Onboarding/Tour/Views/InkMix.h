#pragma once

#include <QColor>

namespace velkin::InkMix {

// `from` turned towards `to` by `amount`, 0 to 1, channel by channel,
// opacity included: the in-between colours of the card's short fades.
inline QColor mixed(const QColor& from, const QColor& to, double amount)
{
    const auto channel = [amount](float a, float b) { return float(a + (b - a) * amount); };
    return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
        channel(from.blueF(), to.blueF()), channel(from.alphaF(), to.alphaF()));
}

} // namespace velkin::InkMix
