#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace velkin {

// The user's speech-recognition choices that every speech-to-text session is
// opened with.
struct RecognitionOptions {
    using QueryItem = std::pair<QString, QString>;

    // Estimated tokens that all custom words sent to the recogniser may use.
    static constexpr int keytermTokenBudget = 450;

    // Let the recogniser detect the spoken language.
    bool autoDetect = true;
    // The dictation language's code, such as "en" or "en-US".
    QString language;
    // The user's custom words, in their order.
    QStringList words;
    // The session serves dictation into a text field.
    bool dictation = false;

    bool operator==(const RecognitionOptions&) const = default;

    // A word's token estimate: its UTF-8 bytes divided by 3, rounded up, and
    // at least 1.
    static int estimatedTokens(const QString& word);

    // The longest leading run of `words` that fits the budget; a word that
    // overflows it ends the run even when shorter words follow.
    QStringList budgetedWords() const;

    // Spoken punctuation ("comma", "full stop") is only understood for an
    // English dictation in a language the user fixed.
    bool sendsPunctuationCommands() const;

    // What the streaming recogniser's address carries after its own items:
    // the language ("multi" when detected), one "keyterm" per budgeted word,
    // then the spoken-punctuation switches when they apply.
    QList<QueryItem> queryItems() const;
};

} // namespace velkin
