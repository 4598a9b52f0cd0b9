#include "Core/Suggestions/ResearchRules.h"

#include <QTextBoundaryFinder>

namespace velkin::ResearchRules {

QString failed(QStringView message)
{
    return QStringLiteral("That didn't work: ") + message.toString();
}

QString clip(QStringView text, qsizetype limit)
{
    if (text.size() <= limit)
        return text.toString();
    const qsizetype budget = limit - trimmed.size();
    qsizetype end = 0;
    if (budget > 0) {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
        for (qsizetype next = finder.toNextBoundary(); next != -1 && next <= budget; next = finder.toNextBoundary())
            end = next;
    }
    return text.first(end).toString() + trimmed.toString();
}

} // namespace velkin::ResearchRules
