#include "Core/Support/UuidText.h"

namespace velkin::UuidText {

QString format(const QUuid& id)
{
    return QString::fromLatin1(id.toByteArray(QUuid::WithoutBraces)).toUpper();
}

QString compact(const QUuid& id)
{
    return QString::fromLatin1(id.toByteArray(QUuid::Id128)).toUpper();
}

std::optional<QUuid> parse(QStringView text)
{
    if (text.size() != 36)
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const bool hex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (dash ? c != u'-' : !hex)
            return std::nullopt;
    }
    return QUuid::fromString(text);
}

} // namespace velkin::UuidText
