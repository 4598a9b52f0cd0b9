/*
 * Turns hex texts and `RGBColor` values into `QColor` and blends colours. The lenient hex reading
 * is done here digit by digit, while the default-blue reading and the mix with white are left to
 * `RGBColor` and come back through `fromRGB`.
 */
#include "SharedUI/Colors.h"

#include "Core/Support/Text.h"

namespace velkin::Colors {

namespace {

int hexDigit(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        return c.unicode() - 'a' + 10;
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        return c.unicode() - 'A' + 10;
    return -1;
}

} // namespace

QColor fromHexOrBlack(QStringView text)
{
    // `rest` is only a view, so this string has to outlive the loops below.
    const QString trimmed = Text::trimmedWhitespaceAndNewlines(text.toString());
    QStringView rest = trimmed;
    if (rest.startsWith(QLatin1Char('#')))
        rest = rest.mid(1);
    // Read like a number scanner: leading white space, an optional "0x",
    // then the longest run of digits; only the last 64 bits are kept.
    while (!rest.isEmpty() && Text::isWhitespaceOrNewline(rest.front()))
        rest = rest.mid(1);
    // The prefix goes only when a digit follows it: "0xZZ" keeps its 0, stops at the x and gives
    // black.
    if (rest.size() > 2 && rest[0] == QLatin1Char('0') && (rest[1] == QLatin1Char('x') || rest[1] == QLatin1Char('X'))
        && hexDigit(rest[2]) >= 0)
        rest = rest.mid(2);
    quint64 number = 0;
    for (const QChar c : rest) {
        const int digit = hexDigit(c);
        if (digit < 0)
            break;
        number = (number << 4) | quint64(digit);
    }
    // "12FF8800" drops its leading 12 and gives FF8800; a short "FFF" is not doubled but reads as
    // 000FFF, red 0, green 15, blue 255.
    return QColor::fromRgb(int((number >> 16) & 0xFF), int((number >> 8) & 0xFF), int(number & 0xFF));
}

QColor fromRGB(const RGBColor& color)
{
    return QColor::fromRgbF(float(color.red), float(color.green), float(color.blue));
}

QColor fromHexOrBlue(QStringView hex)
{
    return fromRGB(RGBColor::fromHexOrBlue(hex));
}

QColor mixedWithWhite(const QColor& color, double fraction)
{
    const QColor rgb = color.isValid() ? color.toRgb() : QColor::fromRgbF(0.5f, 0.5f, 0.5f);
    return fromRGB(RGBColor { rgb.redF(), rgb.greenF(), rgb.blueF() }.mixedWithWhite(fraction));
}

QColor mixed(const QColor& from, const QColor& to, double amount)
{
    // From 0.2 to 0.6 by 0.25 gives 0.3; `amount` is not clamped here.
    const auto channel = [amount](float a, float b) { return float(a + (b - a) * amount); };
    return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
        channel(from.blueF(), to.blueF()), channel(from.alphaF(), to.alphaF()));
}

} // namespace velkin::Colors
