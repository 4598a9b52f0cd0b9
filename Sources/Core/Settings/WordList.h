#pragma once

#include <QString>
#include <QStringList>

#include <variant>

namespace velkin::WordList {

// The longest custom word, in UTF-16 units, that is sent to the speech
// services, and how many words are sent at most.
inline constexpr qsizetype maximumWordLength = 50;
inline constexpr qsizetype maximumWords = 100;

// The user's custom words that may be sent, in their order: words longer
// than the limit are left out wherever they stand, then the first hundred
// are kept. Nothing is trimmed or merged here.
QStringList sendable(const QStringList& words);

// What adding a word to the user's list came to.
struct Result {
    // The old list with the new word at its end.
    struct Added {
        QStringList words;
        bool operator==(const Added&) const = default;
    };
    // Nothing to add: blank, or already listed in any letter case.
    struct Ignored {
        bool operator==(const Ignored&) const = default;
    };
    // Too long, or the list is full.
    struct Refused {
        bool operator==(const Refused&) const = default;
    };

    std::variant<Added, Ignored, Refused> value;
    bool operator==(const Result&) const = default;
};

// The word trimmed of white space and line breaks; a duplicate is ignored
// before its length or the list's size is looked at.
Result adding(const QString& word, const QStringList& words);

} // namespace velkin::WordList
