#include "Core/Integrations/IntegrationText.h"

namespace velkin::IntegrationText {

QString capitalised(QStringView text)
{
    if (text.isEmpty())
        return {};
    const qsizetype firstLength = text.size() > 1 && text[0].isHighSurrogate() && text[1].isLowSurrogate() ? 2 : 1;
    return text.left(firstLength).toString().toUpper().append(text.mid(firstLength));
}

} // namespace velkin::IntegrationText
