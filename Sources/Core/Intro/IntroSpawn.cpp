/*
 * Turns one spawn cue of the server's JSON into an IntroSpawn, all or nothing, and later fills the
 * user's name into its task. decode works inward in three stages, the cue's own texts, then the
 * wozzle object, then its look, and checks each stage before it looks inside the next. The helpers
 * take a pointer that may be null, so a missing member fails the same way as one of the wrong
 * type.
 */
#include "Core/Intro/IntroSpawn.h"

#include "Core/Support/Text.h"

#include <QStringList>

#include <cmath>

namespace velkin {

namespace {

// A string that is not empty once white space and line breaks are trimmed
// from its ends, and at most `limit` UTF-16 units after that.
std::optional<QString> line(const JSONValue* value, qsizetype limit)
{
    const std::optional<QString> raw = value ? value->string() : std::nullopt;
    if (!raw)
        return std::nullopt;
    // The limit applies after trimming, so blanks around a caption of exactly 80 units do not make
    // it too long; the trimmed text is also what gets stored.
    QString trimmed = Text::trimmedWhitespaceAndNewlines(*raw);
    if (trimmed.isEmpty() || trimmed.size() > limit)
        return std::nullopt;
    return trimmed;
}

// Exactly three lines, each passing the text rule.
std::optional<QStringList> threeLines(const JSONValue* value, qsizetype limit)
{
    const JSONValue::Array* items = value ? value->array() : nullptr;
    if (!items || items->size() != 3)
        return std::nullopt;
    QStringList lines;
    for (const JSONValue& item : *items) {
        std::optional<QString> text = line(&item, limit);
        if (!text)
            return std::nullopt;
        lines.append(*text);
    }
    return lines;
}

// A whole number from 0 to `last` inclusive: with a last of 4, 4 passes while 5, -1 and 2.5 give
// nothing.
std::optional<int> index(const JSONValue* value, int last)
{
    const std::optional<double> number = value ? value->number() : std::nullopt;
    // NaN fails the floor comparison and infinity the upper bound, so the conversion to int below
    // stays defined.
    if (!number || std::floor(*number) != *number || *number < 0 || *number > last)
        return std::nullopt;
    return int(*number);
}

// "#" and six hexadecimal digits, on the raw text: no blank or line break
// around it.
bool isHexColour(const QString& text)
{
    // The size test comes first because front() must not be called on an empty string.
    if (text.size() != 7 || text.front() != u'#')
        return false;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

} // namespace

std::optional<IntroSpawn> IntroSpawn::decode(const JSONValue& cue)
{
    const JSONValue* triangleValue = cue.member(u"triangle");
    const std::optional<QString> triangle = triangleValue ? triangleValue->string() : std::nullopt;
    if (!triangle || !isHexColour(*triangle))
        return std::nullopt;
    const std::optional<QString> caption = line(cue.member(u"caption"), 80);
    const std::optional<QString> task = line(cue.member(u"task"), 600);
    const JSONValue* wozzle = cue.member(u"wozzle");
    if (!caption || !task || !wozzle || !wozzle->object())
        return std::nullopt;

    const std::optional<QString> name = line(wozzle->member(u"name"), 20);
    const std::optional<QString> job = line(wozzle->member(u"job"), 90);
    const std::optional<QStringList> intro = threeLines(wozzle->member(u"intro"), 120);
    const std::optional<QStringList> suggestions = threeLines(wozzle->member(u"suggestions"), 110);
    const JSONValue* look = wozzle->member(u"look");
    if (!name || !job || !intro || !suggestions || !look || !look->object())
        return std::nullopt;

    // The bound is the last valid index, hence the count minus one.
    const std::optional<int> hair = index(look->member(u"hair"), WozzleLook::hairColorCount - 1);
    const JSONValue* styleValue = look->member(u"style");
    const std::optional<QString> styleText = styleValue ? styleValue->string() : std::nullopt;
    const std::optional<WozzleHairStyle> style
        = styleText ? WozzleLook::hairStyleFromString(*styleText) : std::nullopt;
    const std::optional<int> background = index(look->member(u"background"), WozzleLook::backgroundCount - 1);
    if (!hair || !style || !background)
        return std::nullopt;

    return IntroSpawn {
        .triangleHex = *triangle,
        .caption = *caption,
        .task = *task,
        .identity = WozzleIdentity {
            .name = *name,
            .job = *job,
            .intro = *intro,
            .suggestions = *suggestions,
            .look = WozzleLook(*hair, *style, *background, WozzleCharacter::PuffPal),
            .routine = std::nullopt,
            .isFallback = false,
        },
    };
}

QString IntroSpawn::firstTask(const QString& fullName) const
{
    QString who = Text::trimmedWhitespaceAndNewlines(fullName);
    if (who.isEmpty())
        who = QStringLiteral("me");
    // replace() edits in place, so it works on a copy and the template stays reusable. A name that
    // itself contains "{name}" is not expanded again.
    return QString(task).replace(QStringLiteral("{name}"), who);
}

} // namespace velkin
