#include "SharedUI/PinnedFont.h"

namespace velkin::PinnedFont {

QFont make(double pixels, QFont::Weight weight, double logicalDpi)
{
    QFont font(QString::fromUtf16(family));
    font.setWeight(weight);
    font.setPointSizeF(pixels * 72 / logicalDpi);
    return font;
}

} // namespace velkin::PinnedFont
