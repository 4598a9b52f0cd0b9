/*
 * Hands QML the shared constants, turning UTF-16 text into a QString and a hex string into a
 * QColor; fixed values suit the properties' CONSTANT mark.
 */
#include "SharedUI/SharedStyle.h"

#include "Core/HomeLayout/FocusRingStyle.h"
#include "SharedUI/Colors.h"
#include "SharedUI/PinnedFont.h"

namespace velkin {

QString SharedStyle::fontFamily() const
{
    return QString::fromUtf16(PinnedFont::family);
}

QColor SharedStyle::focusRing() const
{
    return Colors::fromHexOrBlue(QString::fromUtf16(FocusRingStyle::colorHex));
}

double SharedStyle::focusRingWidth() const
{
    return FocusRingStyle::width;
}

double SharedStyle::focusRingOutset() const
{
    return FocusRingStyle::outset;
}

} // namespace velkin
