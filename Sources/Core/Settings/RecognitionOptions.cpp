#include "Core/Settings/RecognitionOptions.h"

#include <algorithm>

namespace velkin {

int RecognitionOptions::estimatedTokens(const QString& word)
{
    const qsizetype bytes = word.toUtf8().size();
    return std::max(1, int((bytes + 2) / 3));
}

QStringList RecognitionOptions::budgetedWords() const
{
    QStringList fitting;
    int used = 0;
    for (const QString& word : words) {
        used += estimatedTokens(word);
        if (used > keytermTokenBudget)
            break;
        fitting.append(word);
    }
    return fitting;
}

bool RecognitionOptions::sendsPunctuationCommands() const
{
    return dictation && !autoDetect && (language == u"en" || language.startsWith(u"en-"));
}

QList<RecognitionOptions::QueryItem> RecognitionOptions::queryItems() const
{
    QList<QueryItem> items { { QStringLiteral("language"), autoDetect ? QStringLiteral("multi") : language } };
    for (const QString& word : budgetedWords())
        items.append({ QStringLiteral("keyterm"), word });
    if (sendsPunctuationCommands()) {
        items.append({ QStringLiteral("punctuate"), QStringLiteral("true") });
        items.append({ QStringLiteral("dictation"), QStringLiteral("true") });
    }
    return items;
}

} // namespace velkin
