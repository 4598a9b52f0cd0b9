#include "Core/Prompting/TurnIntent.h"

#include "Core/Support/Text.h"

#include <QChar>

#include <array>
#include <string_view>

namespace velkin {

namespace {

constexpr std::array<std::u16string_view, 16> holdPhrases {
    u"wait", u"wait wait", u"no wait", u"hold on", u"hang on", u"hold on a sec", u"hang on a sec",
    u"hang on a second", u"not yet", u"one sec", u"one second", u"just a sec", u"stop", u"wait a sec",
    u"wait a second", u"hold up",
};

constexpr std::array<std::u16string_view, 22> continuePhrases {
    u"continue", u"ok continue", u"okay continue", u"continue please", u"please continue", u"go on",
    u"keep going", u"carry on", u"next", u"next step", u"what's next", u"done", u"i'm done", u"im done",
    u"ok done", u"okay done", u"all done", u"finished", u"i did it", u"did it", u"ready", u"i'm ready",
};

constexpr std::array<std::u16string_view, 26> agreementWords {
    u"yes", u"yeah", u"yep", u"yup", u"sure", u"ok", u"okay", u"please", u"do", u"it", u"that", u"go", u"ahead",
    u"for", u"sounds", u"good", u"let's", u"thanks", u"thank", u"you", u"a",
    // The companion's name as users say it.
    u"wozzle", u"absolutely", u"then", u"great", u"perfect",
};

// Tried in this order.
constexpr std::array<std::u16string_view, 14> agreementStarts {
    u"yes", u"yeah", u"yep", u"yup", u"sure", u"ok", u"okay", u"please", u"do it", u"go ahead", u"go for it",
    u"sounds good", u"let's do it", u"absolutely",
};

// Phrases are matched on at most this many words.
constexpr qsizetype phraseWordLimit = 5;
constexpr qsizetype agreementWordLimit = 6;

QStringView view(std::u16string_view text)
{
    return QStringView(text.data(), qsizetype(text.size()));
}

template<std::size_t Count>
bool contains(const std::array<std::u16string_view, Count>& phrases, QStringView text)
{
    for (const auto phrase : phrases) {
        if (view(phrase) == text)
            return true;
    }
    return false;
}

template<std::size_t Count>
bool isPhrase(const std::array<std::u16string_view, Count>& phrases, QStringView text)
{
    const QStringList list = TurnIntent::words(text);
    if (list.isEmpty() || list.size() > phraseWordLimit)
        return false;
    return contains(phrases, list.join(u' '));
}

} // namespace

QStringList TurnIntent::words(QStringView text)
{
    QString kept;
    kept.reserve(text.size());
    for (const char32_t codePoint : text.toString().toLower().replace(QChar(0x2019), QChar(u'\'')).toUcs4()) {
        if (codePoint == U'\'' || QChar::isLetterOrNumber(codePoint))
            kept.append(QStringView(QChar::fromUcs4(codePoint)));
        else
            kept.append(u' ');
    }
    return kept.split(u' ', Qt::SkipEmptyParts);
}

bool TurnIntent::isHold(QStringView text)
{
    return isPhrase(holdPhrases, text);
}

bool TurnIntent::isContinue(QStringView text)
{
    return isPhrase(continuePhrases, text);
}

bool TurnIntent::isAgreement(QStringView text)
{
    const QStringList list = words(text);
    if (list.isEmpty() || list.size() > agreementWordLimit)
        return false;
    for (const QString& word : list) {
        if (!contains(agreementWords, word))
            return false;
    }
    for (const auto start : agreementStarts) {
        const QStringList startWords = view(start).toString().split(u' ');
        if (startWords.size() <= list.size() && list.first(startWords.size()) == startWords)
            return true;
    }
    return false;
}

QString TurnIntent::handoffQuestion(const QString& transcript, const std::optional<QString>& previousUserText,
    bool previousIsBuddyReply)
{
    if (!previousIsBuddyReply || !previousUserText || !isAgreement(transcript))
        return transcript;
    const QString previous = Text::trimmedWhitespaceAndNewlines(*previousUserText);
    if (previous.isEmpty())
        return transcript;
    return previous + QStringLiteral("\n\n") + transcript;
}

} // namespace velkin
