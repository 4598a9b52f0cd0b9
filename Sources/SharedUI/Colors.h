#pragma once

#include "Core/HomeLayout/RGBColor.h"

#include <QColor>
#include <QStringView>

// Colours of the view kit, read from the hex texts that every window names
// its colours by.
namespace velkin::Colors {

QColor fromRGB(const RGBColor& color);
// Always an opaque sRGB colour; text that cannot be read gives the default blue.
QColor fromHexOrBlue(QStringView hex);
// The overlay's lenient reading: like a number scanner, the last six of the
// leading hexadecimal digits; text without any gives black.
QColor fromHexOrBlack(QStringView text);
// Towards white by `fraction`, opaque whatever the input's opacity; a colour
// that is not valid counts as mid grey.
QColor mixedWithWhite(const QColor& color, double fraction);
// `from` turned towards `to` by `amount`, 0 to 1, channel by channel,
// opacity included: the in-between colours of a fade.
QColor mixed(const QColor& from, const QColor& to, double amount);

} // namespace velkin::Colors
