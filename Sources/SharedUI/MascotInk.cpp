/*
 * Supplies the mascots' shared colours and outline stroke; each colour is parsed once, on first
 * use, and handed out by reference after that.
 */
#include "SharedUI/MascotInk.h"

#include "SharedUI/Colors.h"

namespace velkin::MascotInk {

const QColor& outline()
{
    static const QColor ink = Colors::fromHexOrBlue(u"#0E1116");
    return ink;
}

const QColor& skin()
{
    static const QColor colour = Colors::fromHexOrBlue(u"#F7C9A8");
    return colour;
}

QPen pen(double width)
{
    QPen pen(outline(), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    return pen;
}

} // namespace velkin::MascotInk
