#pragma once

#include "Core/Conversation/ResponseTag.h"

#include <QString>
#include <QStringView>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

// The reply tag language of voice turns. A reply is plain text to speak with
// control tags in square brackets: "[" NAME ":" BODY "]", the name in any
// letter case. Tags that act on the reply as a whole (point, step, hand-off,
// music, setting, read, act, apps ...) count only in the run of tags that
// ends the reply; remember, approve and draw tags count anywhere. Pure
// functions: no state, callable from any thread.
namespace velkin::ResponseTagParser {

inline constexpr std::array<std::u16string_view, 15> knownTagNames {
    u"POINT", u"DRAW", u"STEP", u"VERIFY", u"VELKINS", u"VELKIN", u"ACT", u"APPS",
    u"SUGGESTION", u"APPROVE", u"REMEMBER", u"SETTING", u"WALKTHROUGH", u"SPOTIFY", u"READ",
};

// The length of the longest tag start: "[", the longest name, ":".
inline constexpr qsizetype longestTagStart = [] {
    std::size_t longest = 0;
    for (const auto name : knownTagNames)
        longest = std::max(longest, name.size());
    return qsizetype(longest) + 2;
}();

// The whole, finished reply split into the text to speak and show, and its
// tags: inline drawings first, then the closing run of tags in text order,
// then the approval answer, then the remembered lines.
ResponseParseResult parse(const QString& reply);

// What the chat shows of a reply that may still be arriving: the text before
// the first tag (inline drawings aside), never a half-received tag, trimmed.
QString displayText(const QString& reply);

// The part of a possibly unfinished reply that comes before any tag: before
// the first tag start, or before the last "[" while the text ends in what may
// still become a tag. Not trimmed.
QString textBeforeTags(const QString& reply);

// Whether the text ends in the middle of something that may still become a
// tag: a last "[" followed by nothing, by capital letters, or by capital
// letters, ":" and no "]". The name need not be a known one.
bool endsWithPartialTag(QStringView text);

// Where the first tag start ("[", a known name in any case, ":") at or after
// `from` begins, or -1.
qsizetype firstTagStart(const QString& text, qsizetype from = 0);

// One tag from its upper-cased name and raw body; nothing when the name has
// no rule of its own here or the body does not read (the tag is then dropped).
std::optional<ResponseTag> parseTag(QStringView name, QStringView body);

} // namespace velkin::ResponseTagParser
