/*
 * Builds a FieldText from a field's text and the offsets reported with it, converting the caret to
 * UTF-16 code units whichever way the application counts. Overlong text gives nothing, while a
 * missing or negative offset gives the text without a caret.
 */
#include "Core/Dictation/FieldTextReading.h"

#include "Core/Dictation/DictationCorrections.h"

#include <algorithm>

namespace velkin::FieldTextReading {

namespace {

qsizetype utf16FromCharacters(const QString& text, qint64 characters)
{
    qsizetype unit = 0;
    // A surrogate pair is one character but two units: offset 2 in a letter, an emoji and a letter
    // becomes unit 3.
    for (qint64 counted = 0; counted < characters && unit < text.size(); ++counted)
        unit += text.at(unit).isHighSurrogate() && unit + 1 < text.size() && text.at(unit + 1).isLowSurrogate() ? 2 : 1;
    return unit;
}

qsizetype utf16FromUnits(const QString& text, qint64 units)
{
    const qsizetype unit = qsizetype(std::min<qint64>(units, text.size()));
    // An offset between the halves of a pair moves back before it.
    if (unit > 0 && unit < text.size() && text.at(unit).isLowSurrogate() && text.at(unit - 1).isHighSurrogate())
        return unit - 1;
    return unit;
}

} // namespace

bool isTooLong(qint64 characterCount)
{
    // A character is at least one code unit.
    return characterCount > DictationCorrections::maximumFieldLength;
}

std::optional<FieldText> fieldText(const QString& text, qint64 characterCount, std::optional<Selection> selection,
    std::optional<qint64> caretOffset)
{
    if (text.size() > DictationCorrections::maximumFieldLength)
        return std::nullopt;
    std::optional<qint64> offset;
    // Taking the smaller end also handles a selection whose ends are reversed.
    if (selection)
        offset = std::min(selection->start, selection->end);
    else
        offset = caretOffset;
    if (!offset || *offset < 0)
        return FieldText { .text = text };
    // Both counts agree unless the text holds characters outside the Basic
    // Multilingual Plane; then only one of them matches the application's.
    const bool countsUnits = characterCount == text.size();
    return FieldText {
        .text = text,
        .caret = countsUnits ? utf16FromUnits(text, *offset) : utf16FromCharacters(text, *offset),
    };
}

} // namespace velkin::FieldTextReading
