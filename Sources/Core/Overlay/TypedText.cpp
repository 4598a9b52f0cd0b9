/*
 * Counts characters from elapsed time: 0.1 s at an interval of 0.03 s gives floor(3.33) + 1, so 4
 * characters.
 */
#include "Core/Overlay/TypedText.h"

#include "Core/Support/Text.h"

#include <cmath>

namespace velkin::TypedText {

QString prefix(const QString& text, qsizetype count, double time, double interval)
{
    if (!(time >= 0))
        return {};
    const double typed = std::floor(time / interval) + 1;
    if (typed >= double(count))
        return text;
    return Text::prefixCharacters(text, qsizetype(typed));
}

} // namespace velkin::TypedText
