#include "Core/Dictation/DictationCorrections.h"

#include "Core/Support/Text.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace velkin::DictationCorrections {

namespace {

// Beyond this many words on either side the alignment is not worth its
// quadratic table: the whole difference counts as one change.
constexpr qsizetype alignmentLimit = 200;
// Longer "words" are pasted tokens or links, not names.
constexpr qsizetype longestWord = 50;

struct Span {
    qsizetype start = 0;
    qsizetype length = 0;
};

struct Token {
    QString raw;
    QString core;
};

struct Hunk {
    QStringList removed;
    QStringList added;
    // Where the added words begin among the current words.
    qsizetype position = 0;
};

bool isCloser(QChar c)
{
    return c == u'"' || c == u'\'' || c == u')' || c == u']' || c == u'}' || c == u'\u201D' || c == u'\u2019';
}

bool isSentenceEnd(QChar c)
{
    return c == u'.' || c == u'!' || c == u'?' || c == u'\u2026';
}

QStringView withoutClosers(QStringView text)
{
    while (!text.isEmpty() && isCloser(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isCloser(text.back()))
        text.chop(1);
    return text;
}

// Whether a word, once closing quotes and brackets are stripped, ends a
// sentence; an empty remainder does not.
bool endsSentence(QStringView word)
{
    const QStringView stripped = withoutClosers(word);
    return !stripped.isEmpty() && isSentenceEnd(stripped.back());
}

bool isGraphemeBoundary(const QString& text, qsizetype position)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(position);
    return finder.isAtBoundary();
}

QStringList graphemes(const QString& text)
{
    QStringList clusters;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        clusters.append(text.mid(start, finder.position() - start));
        start = finder.position();
    }
    return clusters;
}

// Where the paste stands in the field: right before the caret when the caret
// says so, else its only occurrence; nothing when the place is ambiguous.
std::optional<Span> pastedRange(const QString& pasted, const FieldText& field)
{
    if (pasted.isEmpty())
        return std::nullopt;
    const qsizetype length = pasted.size();
    if (field.caret && *field.caret >= length && field.text.size() >= *field.caret) {
        const qsizetype start = *field.caret - length;
        if (isGraphemeBoundary(field.text, start) && isGraphemeBoundary(field.text, *field.caret)
            && QStringView(field.text).sliced(start, length) == pasted)
            return Span { start, length };
    }
    const qsizetype first = field.text.indexOf(pasted);
    if (first < 0 || field.text.indexOf(pasted, first + 1) >= 0)
        return std::nullopt;
    return Span { first, length };
}

// The text that now stands between the unchanged prefix and suffix; nothing
// when the user changed either.
std::optional<QString> middle(const QString& latest, const QString& prefix, const QString& suffix)
{
    if (latest.size() < prefix.size() + suffix.size() || !latest.startsWith(prefix) || !latest.endsWith(suffix))
        return std::nullopt;
    return latest.mid(prefix.size(), latest.size() - prefix.size() - suffix.size());
}

// The text with Unicode punctuation trimmed from both ends.
QString withoutPunctuation(const QString& piece)
{
    const auto codePoints = piece.toUcs4();
    qsizetype begin = 0;
    qsizetype end = codePoints.size();
    while (begin < end && QChar::isPunct(codePoints[begin]))
        ++begin;
    while (end > begin && QChar::isPunct(codePoints[end - 1]))
        --end;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(codePoints.constData()) + begin, end - begin);
}

// The whitespace-separated pieces of a text; pure punctuation is dropped.
std::vector<Token> tokens(const QString& text)
{
    std::vector<Token> result;
    qsizetype start = -1;
    const auto flush = [&](qsizetype end) {
        if (start < 0)
            return;
        const QString raw = text.mid(start, end - start);
        QString core = withoutPunctuation(raw);
        if (!core.isEmpty())
            result.push_back(Token { raw, std::move(core) });
        start = -1;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (Text::isWhitespaceOrNewline(text[i]))
            flush(i);
        else if (start < 0)
            start = i;
    }
    flush(text.size());
    return result;
}

// Whether text pasted after `prefix` began a sentence: at the start of the
// field, after a line break, or after a word that ends one.
bool startsSentence(const QString& prefix)
{
    const QString trimmed = Text::trimmedWhitespace(prefix);
    if (trimmed.isEmpty())
        return true;
    for (qsizetype i = prefix.size() - 1; i >= 0 && Text::isWhitespaceOrNewline(prefix[i]); --i) {
        if (Text::isNewline(prefix[i]))
            return true;
    }
    qsizetype wordStart = trimmed.size();
    while (wordStart > 0 && !Text::isWhitespaceOrNewline(trimmed[wordStart - 1]))
        --wordStart;
    return endsSentence(QStringView(trimmed).sliced(wordStart));
}

// The differences between the dictated words and the current ones, in text
// order, aligned on their longest common subsequence.
std::vector<Hunk> changes(const QStringList& dictated, const QStringList& current)
{
    qsizetype lead = 0;
    while (lead < dictated.size() && lead < current.size() && dictated[lead] == current[lead])
        ++lead;
    qsizetype trail = 0;
    if (lead < dictated.size() && lead < current.size()) {
        while (trail < dictated.size() - lead && trail < current.size() - lead
            && dictated[dictated.size() - 1 - trail] == current[current.size() - 1 - trail])
            ++trail;
    }
    const QStringList a = dictated.mid(lead, dictated.size() - lead - trail);
    const QStringList b = current.mid(lead, current.size() - lead - trail);
    if (a.isEmpty() && b.isEmpty())
        return {};
    if (a.size() > alignmentLimit || b.size() > alignmentLimit)
        return { Hunk { a, b, lead } };

    const qsizetype m = a.size();
    const qsizetype k = b.size();
    std::vector<std::vector<int>> common(size_t(m + 1), std::vector<int>(size_t(k + 1), 0));
    for (qsizetype i = m - 1; i >= 0; --i) {
        for (qsizetype j = k - 1; j >= 0; --j) {
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
        }
    }

    std::vector<Hunk> hunks;
    Hunk pending;
    qsizetype i = 0;
    qsizetype j = 0;
    const auto close = [&] {
        if (pending.removed.isEmpty() && pending.added.isEmpty())
            return;
        pending.position = lead + j - pending.added.size();
        hunks.push_back(std::exchange(pending, Hunk {}));
    };
    while (i < m || j < k) {
        if (i < m && j < k && a[i] == b[j]) {
            close();
            ++i;
            ++j;
        } else if (i == m || (j < k && common[i][j + 1] >= common[i + 1][j])) {
            pending.added.append(b[j++]);
        } else {
            pending.removed.append(a[i++]);
        }
    }
    close();
    return hunks;
}

// Levenshtein distance over user-perceived characters.
qsizetype distance(const QString& from, const QString& to)
{
    const QStringList a = graphemes(from);
    const QStringList b = graphemes(to);
    std::vector<qsizetype> row(size_t(b.size() + 1));
    for (qsizetype j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (qsizetype i = 1; i <= a.size(); ++i) {
        qsizetype diagonal = row[0];
        row[0] = i;
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const qsizetype above = row[j];
            row[j] = std::min({ row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1) });
            diagonal = above;
        }
    }
    return row[b.size()];
}

bool hasLetter(const QString& word)
{
    const auto codePoints = word.toUcs4();
    return std::any_of(codePoints.cbegin(), codePoints.cend(), [](char32_t c) { return QChar::isLetter(c); });
}

bool hasWhitespace(const QString& word)
{
    return std::any_of(word.cbegin(), word.cend(), [](QChar c) { return Text::isWhitespaceOrNewline(c); });
}

bool hasCapitalAfterFirstCharacter(const QString& word)
{
    const QStringList characters = graphemes(word);
    for (qsizetype i = 1; i < characters.size(); ++i) {
        const auto codePoints = characters[i].toUcs4();
        if (std::any_of(codePoints.cbegin(), codePoints.cend(), [](char32_t c) { return QChar::isUpper(c); }))
            return true;
    }
    return false;
}

// Whether `word`, written where the dictation had `replaced`, is a fix worth
// learning: close in spelling, and a name or a word the dictionary lacks.
bool isCorrection(const QString& word, const QString& replaced, bool atSentenceStart,
    const std::function<bool(const QString&)>& isOrdinaryWord)
{
    if (word == replaced || Text::characterCount(word) < 2 || word.size() > longestWord || !hasLetter(word)
        || hasWhitespace(word))
        return false;
    const QString lowerWord = word.toLower();
    const QString lowerReplaced = replaced.toLower();
    const qsizetype edits = distance(lowerReplaced, lowerWord);
    const qsizetype longer = std::max(Text::characterCount(lowerReplaced), Text::characterCount(lowerWord));
    if (longer <= 3 ? edits > 2 : edits > longer / 2)
        return false;
    if (word == lowerWord)
        return !isOrdinaryWord(word);
    // A capital the sentence does not explain marks a name, an acronym or a
    // brand, which is learned even when the dictionary knows the plain word.
    if (!atSentenceStart || hasCapitalAfterFirstCharacter(word))
        return true;
    return !isOrdinaryWord(lowerWord);
}

QStringList cores(const std::vector<Token>& tokens)
{
    QStringList words;
    for (const Token& token : tokens)
        words.append(token.core);
    return words;
}

} // namespace

QStringList learned(const QString& inserted, const FieldText& baseline, const QString& latest,
    const std::function<bool(const QString&)>& isOrdinaryWord)
{
    const std::optional<Span> pasted = pastedRange(inserted, baseline);
    if (!pasted)
        return {};
    const QString prefix = baseline.text.left(pasted->start);
    const QString suffix = baseline.text.mid(pasted->start + pasted->length);
    const std::optional<QString> now = middle(latest, prefix, suffix);
    if (!now)
        return {};
    const QStringList dictated = cores(tokens(inserted));
    const std::vector<Token> currentTokens = tokens(*now);
    const QStringList current = cores(currentTokens);
    if (dictated.isEmpty())
        return {};
    const bool pasteStartsSentence = startsSentence(prefix);

    QStringList words;
    qsizetype otherRemovals = 0;
    for (const Hunk& hunk : changes(dictated, current)) {
        const bool atSentenceStart = hunk.position == 0
            ? pasteStartsSentence
            : endsSentence(currentTokens[size_t(hunk.position - 1)].raw);
        const bool isCandidate = hunk.added.size() == 1 && !hunk.removed.isEmpty() && hunk.removed.size() <= 3;
        if (isCandidate && isCorrection(hunk.added.front(), hunk.removed.join(QString()), atSentenceStart, isOrdinaryWord)) {
            const QString& word = hunk.added.front();
            const bool known = std::any_of(words.cbegin(), words.cend(),
                [&](const QString& learnedWord) { return learnedWord.compare(word, Qt::CaseInsensitive) == 0; });
            if (!known)
                words.append(word);
        } else {
            otherRemovals += hunk.removed.size();
        }
    }
    // More than half of the dictation rewritten: these are edits, not fixes.
    if (dictated.size() >= 2 && dictated.size() < 2 * otherRemovals)
        return {};
    return words.mid(0, maximumPerDictation);
}

} // namespace velkin::DictationCorrections
