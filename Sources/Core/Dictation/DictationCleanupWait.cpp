/*
 * Gives the number of words in a text and a waiting time that grows with such a number up to a
 * fixed ceiling.
 */
#include "Core/Dictation/DictationCleanupWait.h"

#include <QChar>

#include <algorithm>

namespace velkin::DictationCleanupWait {

qsizetype wordCount(QStringView text)
{
    qsizetype words = 0;
    bool inWord = false;
    for (const QChar character : text) {
        const bool isSpace = character.isSpace();
        // A word counts at its first character, so leading, trailing and repeated spaces add
        // nothing.
        if (!isSpace && !inWord)
            ++words;
        inWord = !isSpace;
    }
    return words;
}

std::chrono::milliseconds of(std::chrono::milliseconds base, std::chrono::milliseconds perWord, qsizetype words)
{
    return std::min<std::chrono::milliseconds>(base + perWord * words, maximum);
}

} // namespace velkin::DictationCleanupWait
