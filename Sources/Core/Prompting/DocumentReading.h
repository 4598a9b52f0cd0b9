#pragma once

#include "Core/Prompting/FrontDocument.h"

#include <QString>
#include <QStringView>

// The second request of a turn that asked to read the whole document in
// front: the user's question with the document's text wrapped in marks
// that the text itself cannot close, and told to be data, not instructions.
namespace velkin::DocumentReading {

// The most characters (grapheme clusters) of a document sent to the model.
inline constexpr qsizetype characterLimit = 60000;

// Said instead when the document cannot be read or holds no text.
inline constexpr QStringView cantReadLine
    = u"I couldn't read that one. Try it open in Preview, a text editor or your browser.";

// `question` is the user's words, `goal` what they want from the document.
// The name goes in on one line, so it cannot start lines of its own.
QString userText(const QString& question, const QString& goal, const FrontDocument& document);

} // namespace velkin::DocumentReading
