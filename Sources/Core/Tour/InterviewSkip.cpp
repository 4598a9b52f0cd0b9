/*
 * Recognises a request to skip by comparing whole phrases, not by searching for a keyword. The
 * answer is first reduced to lowercase words without fillers, then looked up among fixed phrases,
 * and failing that tested as "skip" with an optional lead and object. "Um, let's SKIP this,
 * please!" becomes "let's skip this" and matches, while "skip breakfast" does not.
 */
#include "Core/Tour/InterviewSkip.h"

#include <QSet>
#include <QStringList>

namespace velkin::InterviewSkip {

namespace {

// Marks keep an accented letter in one word, and the apostrophe does the same for "let's". Digits
// and punctuation end a word and are dropped.
bool isWordCharacter(QChar c)
{
    return c.isLetter() || c.isMark() || c == u'\'';
}

QString reduced(const QString& answer)
{
    static const QSet<QString> fillers { QStringLiteral("um"), QStringLiteral("uh"), QStringLiteral("please"),
        QStringLiteral("okay"), QStringLiteral("ok"), QStringLiteral("just"), QStringLiteral("actually"),
        QStringLiteral("honestly"), QStringLiteral("so"), QStringLiteral("oh"), QStringLiteral("hmm") };
    QString text = answer.toLower();
    // Typographic apostrophes become straight ones, the form used in the phrase lists; otherwise
    // "let’s" would split into "let" and "s".
    text.replace(QChar(0x2019), QLatin1Char('\''));
    QStringList words;
    QString word;
    const auto endWord = [&] {
        if (!word.isEmpty() && !fillers.contains(word))
            words.append(word);
        word.clear();
    };
    for (const QChar c : std::as_const(text)) {
        if (isWordCharacter(c))
            word.append(c);
        else
            endWord();
    }
    // The last word has no separator after it, so it must be closed here or it would be lost.
    endWord();
    return words.join(QLatin1Char(' '));
}

bool isSkipPhrase(const QString& phrase)
{
    static const QStringList leads { QStringLiteral("let's"), QStringLiteral("lets"), QStringLiteral("can we"),
        QStringLiteral("could we"), QStringLiteral("can i"), QStringLiteral("i want to"), QStringLiteral("i'd like to"),
        QStringLiteral("i wanna"), QStringLiteral("i'll"), QStringLiteral("maybe") };
    static const QStringList objects { QStringLiteral("it"), QStringLiteral("this"), QStringLiteral("that"),
        QStringLiteral("ahead"), QStringLiteral("for now"), QStringLiteral("this part"), QStringLiteral("this one"),
        QStringLiteral("the interview"), QStringLiteral("the questions"), QStringLiteral("these questions"),
        QStringLiteral("this interview"), QStringLiteral("the rest"), QStringLiteral("all of this") };
    const QString skip = QStringLiteral("skip");
    // "skip" must stand as a whole word, led and followed only by the known
    // pieces.
    for (qsizetype from = phrase.indexOf(skip); from >= 0; from = phrase.indexOf(skip, from + 1)) {
        const QString before = phrase.left(from);
        const QString after = phrase.mid(from + skip.size());
        // The space before "skip" is required and then chopped off: in "can we skip the rest" the
        // lead is "can we" and the object "the rest". "skipping" fails because "ping" doesn't
        // start with a space.
        const bool leadFits = before.isEmpty() || (before.endsWith(QLatin1Char(' ')) && leads.contains(before.chopped(1)));
        const bool objectFits = after.isEmpty()
            || (after.startsWith(QLatin1Char(' ')) && objects.contains(after.mid(1)));
        if (leadFits && objectFits)
            return true;
    }
    return false;
}

} // namespace

bool matches(const QString& answer)
{
    // Entries must be in the form reduced() produces, lowercase with straight apostrophes, single
    // spaces and no filler words, or they can't match. "skip skip" is listed because isSkipPhrase
    // rejects it: the second "skip" is neither a lead nor an object.
    static const QSet<QString> phrases { QStringLiteral("pass"), QStringLiteral("next"), QStringLiteral("not now"),
        QStringLiteral("no thanks"), QStringLiteral("no thank you"), QStringLiteral("move on"),
        QStringLiteral("let's move on"), QStringLiteral("i'd rather not"), QStringLiteral("i'd rather not say"),
        QStringLiteral("i'd rather not answer"), QStringLiteral("rather not"), QStringLiteral("nah"),
        QStringLiteral("nope"), QStringLiteral("skip skip") };
    const QString phrase = reduced(answer);
    if (phrase.isEmpty())
        return false;
    return phrases.contains(phrase) || isSkipPhrase(phrase);
}

} // namespace velkin::InterviewSkip
