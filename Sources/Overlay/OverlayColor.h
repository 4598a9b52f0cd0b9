#pragma once

#include <QColor>
#include <QString>

// The overlay's reading of colours written as "#" and six hexadecimal
// digits. Text without hexadecimal digits gives black rather than the
// companion's blue, and a longer number is read by its last six digits.
namespace velkin::OverlayColor {

QColor fromHex(const QString& text);

} // namespace velkin::OverlayColor
