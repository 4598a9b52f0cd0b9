#include "SharedUI/Colors.h"

namespace velkin::Colors {

QColor fromRGB(const RGBColor& color)
{
    return QColor::fromRgbF(float(color.red), float(color.green), float(color.blue));
}

QColor fromHex(QStringView hex)
{
    return fromRGB(RGBColor::fromHex(hex));
}

QColor mixedWithWhite(const QColor& color, double fraction)
{
    const QColor rgb = color.isValid() ? color.toRgb() : QColor::fromRgbF(0.5f, 0.5f, 0.5f);
    return fromRGB(RGBColor { rgb.redF(), rgb.greenF(), rgb.blueF() }.mixedWithWhite(fraction));
}

} // namespace velkin::Colors
