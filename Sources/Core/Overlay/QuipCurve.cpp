/*
 * Combines typing and fading, which run on separate clocks, so a fade may begin before the text is
 * complete; with reduced motion both happen at once, without steps.
 */
#include "Core/Overlay/QuipCurve.h"

#include "Core/Overlay/TypedText.h"
#include "Core/Support/Text.h"

#include <algorithm>

namespace velkin::QuipCurve {

QuipFrame frame(double typingFor, std::optional<double> fadingFor, const QString& text, bool reduceMotion)
{
    if (reduceMotion)
        return { text, fadingFor ? 0.0 : 1.0 };
    return {
        .caption = TypedText::prefix(text, Text::characterCount(text), typingFor, characterInterval),
        .opacity = fadingFor ? std::max(0.0, 1 - *fadingFor / fade) : 1.0,
    };
}

} // namespace velkin::QuipCurve
