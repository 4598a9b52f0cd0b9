/*
 * Paints a character's head in its look's hair colour, as a cloud puff or a chibi head, inside a
 * box sized by the mascot layout.
 */
#include "SharedUI/WozzleCharacterHead.h"

#include "Core/HomeLayout/MascotLayout.h"
#include "SharedUI/CentredBox.h"
#include "SharedUI/CloudPuff.h"
#include "SharedUI/Colors.h"

namespace velkin {

QSizeF WozzleCharacterHead::layoutSize() const
{
    return MascotLayout::characterHeadSize(look.character(), size);
}

void WozzleCharacterHead::paint(QPainter& painter, const QPointF& layoutCentre) const
{
    const QColor hair = Colors::fromHexOrBlue(look.hairHex());
    const QPointF centre = layoutCentre + QPointF(0, MascotLayout::characterHeadDrop(look.character(), size));
    const QRectF box = centredBox(centre, layoutSize());
    if (look.character() == WozzleCharacter::DreamyCloud) {
        // The cloud uses neither iris nor hair style, and returning here keeps the chibi head from
        // being painted over it.
        CloudPuff { Colors::mixedWithWhite(hair, 0.35), hair, eyeOpenness }.paint(painter, box);
        return;
    }
    ChibiHead { hair, Colors::fromHexOrBlue(WozzleLook::iris()), chibiStyle(look.style()), eyeOpenness }.paint(painter, box);
}

ChibiHead::HairStyle chibiStyle(WozzleHairStyle style)
{
    switch (style) {
    case WozzleHairStyle::Bob:
        return ChibiHead::HairStyle::Bob;
    case WozzleHairStyle::Buns:
        return ChibiHead::HairStyle::Buns;
    case WozzleHairStyle::Spiky:
        return ChibiHead::HairStyle::Spiky;
    }
    // Reached only by a value outside the cases above; without a default label, compilers can warn
    // about a style left unhandled.
    return ChibiHead::HairStyle::Bob;
}

} // namespace velkin
