#pragma once

#include "Core/Dictation/FieldText.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// Turns what an application's accessibility interface reports about its
// focused field into a FieldText, whose positions are UTF-16 code units.
// Applications count text offsets in Unicode characters, as the
// accessibility standard says, or in UTF-16 code units (Qt does); the
// character count they report for the text they return tells which.
namespace velkin::FieldTextReading {

// Where a selection runs, in the application's offsets; either end may come
// first.
struct Selection {
    qint64 start = 0;
    qint64 end = 0;
};

// Whether a field the application says holds `characterCount` characters is
// longer than DictationCorrections::maximumFieldLength in UTF-16 code units
// whatever it counts in, so that its text need not be fetched at all.
bool isTooLong(qint64 characterCount);

// The field's text and caret; nothing when the text is longer than
// DictationCorrections::maximumFieldLength code units. The caret is where
// the first selection starts, else the caret offset, absent when the field
// reports neither (a negative offset is none). An offset past the end is the
// end; one inside a surrogate pair is moved before the pair.
std::optional<FieldText> fieldText(const QString& text, qint64 characterCount, std::optional<Selection> selection,
    std::optional<qint64> caretOffset);

} // namespace velkin::FieldTextReading
