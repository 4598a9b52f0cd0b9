#include "Core/Wozzles/WozzleFolderName.h"

#include "Core/Support/Text.h"

namespace velkin::WozzleFolderName {

QString slug(QStringView name)
{
    const QString folded = Text::withoutAccentsAndCase(name).toLower();
    QString result;
    bool separated = false;
    for (const char32_t scalar : folded.toStdU32String()) {
        const bool kept = (scalar >= u'a' && scalar <= u'z') || (scalar >= u'0' && scalar <= u'9');
        if (!kept) {
            separated = true;
            continue;
        }
        if (separated && !result.isEmpty())
            result += u'-';
        separated = false;
        result += QChar(char16_t(scalar));
    }
    return result.isEmpty() ? QStringLiteral("wozzle") : result;
}

QString unique(const QString& base, const std::function<bool(const QString&)>& taken)
{
    if (!taken(base))
        return base;
    for (qint64 n = 2;; ++n) {
        const QString candidate = base + u'-' + QString::number(n);
        if (!taken(candidate))
            return candidate;
    }
}

} // namespace velkin::WozzleFolderName
