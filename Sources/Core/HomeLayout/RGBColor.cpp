/*
 * Turns hex text into colour components and lightens them. fromHexOrBlue strips the number signs,
 * parseUnsigned32 reads the digits and fromRGB splits the number into bytes. A failed read travels
 * up as an empty optional, and only fromHexOrBlue replaces it with the fallback.
 */
#include "Core/HomeLayout/RGBColor.h"

#include <optional>

namespace velkin {

namespace {

std::optional<int> hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return std::nullopt;
}

// The reading rules of an unsigned 32-bit integer in base 16.
std::optional<quint32> parseUnsigned32(QStringView text)
{
    bool negative = false;
    if (text.startsWith(u'+') || text.startsWith(u'-')) {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }
    // Catches empty text as well as a sign with no digits after it.
    if (text.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (const QChar c : text) {
        const auto digit = hexDigit(c);
        if (!digit)
            return std::nullopt;
        value = value * 16 + quint64(*digit);
        // Checking after each digit keeps the value under 2^36, so the 64-bit sum cannot overflow
        // however long the text is; leading zeros do no harm.
        if (value > 0xFFFFFFFFULL)
            return std::nullopt;
    }
    // An unsigned number may carry a minus sign only when it is zero.
    if (negative && value != 0)
        return std::nullopt;
    return quint32(value);
}

} // namespace

RGBColor RGBColor::fromRGB(quint32 rgb)
{
    // 0x3380FF gives 51 / 255 = 0.2 red, 128 / 255 ≈ 0.502 green and 1 blue.
    return { ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0 };
}

RGBColor RGBColor::fromHexOrBlue(QStringView text)
{
    while (text.startsWith(u'#'))
        text = text.sliced(1);
    while (text.endsWith(u'#'))
        text = text.chopped(1);
    return fromRGB(parseUnsigned32(text).value_or(fallbackRGB));
}

RGBColor RGBColor::mixedWithWhite(double fraction) const
{
    // A component of 0.2 mixed by 0.5 becomes 0.2 + 0.5 * 0.8 = 0.6.
    const auto mixed = [fraction](double c) { return c + fraction * (1 - c); };
    return { mixed(red), mixed(green), mixed(blue) };
}

} // namespace velkin
