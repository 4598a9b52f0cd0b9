#include "Core/Settings/WordList.h"

#include "Core/Support/Text.h"

namespace velkin {

QStringList WordList::sendable(const QStringList& words)
{
    QStringList kept;
    for (const QString& word : words) {
        if (kept.size() == maximumWords)
            break;
        if (word.size() <= maximumWordLength)
            kept.append(word);
    }
    return kept;
}

WordList::Result WordList::adding(const QString& word, const QStringList& words)
{
    const QString trimmed = Text::trimmedWhitespaceAndNewlines(word);
    if (trimmed.isEmpty() || words.contains(trimmed, Qt::CaseInsensitive))
        return { Result::Ignored {} };
    if (trimmed.size() > maximumWordLength || words.size() >= maximumWords)
        return { Result::Refused {} };
    return { Result::Added { words + QStringList { trimmed } } };
}

} // namespace velkin
