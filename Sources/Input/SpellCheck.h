#pragma once

#include <QLocale>
#include <QString>

struct str_enchant_broker;
struct str_enchant_dict;

namespace velkin {

// The desktop's spell checker (enchant, over the Hunspell dictionaries), as
// the dictation corrections ask it whether a word is an ordinary dictionary
// word. Uses the dictionary of `language` (a locale name such as "en_US"),
// else US English. Main thread.
class SpellCheck {
public:
    explicit SpellCheck(const QString& language = QLocale::system().name());
    ~SpellCheck();
    SpellCheck(const SpellCheck&) = delete;
    SpellCheck& operator=(const SpellCheck&) = delete;

    // Whether the checker finds no misspelling in the word. Without any
    // dictionary every word is ordinary, so that a missing checker never
    // has a plain lower-case word learned as a correction.
    bool isOrdinaryWord(const QString& word) const;

    bool hasDictionary() const { return m_dictionary; }

private:
    str_enchant_broker* m_broker;
    str_enchant_dict* m_dictionary = nullptr;
};

} // namespace velkin
