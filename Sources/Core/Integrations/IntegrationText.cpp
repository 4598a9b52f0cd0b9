#include "Core/Integrations/IntegrationText.h"

#include "Core/Support/Text.h"

namespace velkin::IntegrationText {

QString capitalised(QStringView text)
{
    if (text.isEmpty())
        return {};
    const qsizetype firstLength = text.size() > 1 && text[0].isHighSurrogate() && text[1].isLowSurrogate() ? 2 : 1;
    return text.left(firstLength).toString().toUpper().append(text.mid(firstLength));
}

QString clipped(const QString& text, qsizetype limit)
{
    if (Text::characterCount(text) <= limit)
        return text;
    return Text::prefixCharacters(text, limit - 1) + QStringLiteral("\u2026");
}

} // namespace velkin::IntegrationText
