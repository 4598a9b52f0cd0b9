#include "Core/Wozzles/WozzleLines.h"

#include "Core/Support/Text.h"

namespace velkin::WozzleLines {

QStringList split(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (Text::isNewline(text[i])) {
            lines.append(text.sliced(start, i - start).toString());
            start = i + 1;
        }
    }
    lines.append(text.sliced(start).toString());
    return lines;
}

std::optional<QString> firstNonEmpty(QStringView text)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !Text::isNewline(text[i]))
            continue;
        if (i > start)
            return text.sliced(start, i - start).toString();
        start = i + 1;
    }
    return std::nullopt;
}

} // namespace velkin::WozzleLines
