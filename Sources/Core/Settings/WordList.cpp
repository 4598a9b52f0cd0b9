#include "Core/Settings/WordList.h"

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

} // namespace velkin
