#pragma once

#include <QStringList>

namespace velkin::WordList {

// The longest custom word, in UTF-16 units, that is sent to the speech
// services, and how many words are sent at most.
inline constexpr qsizetype maximumWordLength = 50;
inline constexpr qsizetype maximumWords = 100;

// The user's custom words that may be sent, in their order: words longer
// than the limit are left out wherever they stand, then the first hundred
// are kept. Nothing is trimmed or merged here.
QStringList sendable(const QStringList& words);

} // namespace velkin::WordList
