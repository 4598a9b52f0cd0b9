#pragma once

#include "Core/Conversation/SpeakableText.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace velkin {

// Cuts arriving text into finished sentences so that each can be spoken as
// soon as it is complete. A sentence ends at ".", "?" or "!" followed by a
// blank or by the end of the text so far, unless the word it closes is a
// common abbreviation ("e.g.", "dr.", ...). Only the speakable part is ever
// returned: nothing from the first tag on. Not for concurrent use.
class SentenceChunker {
public:
    // The sentences that `text` completed, in order (often none).
    QStringList feed(QStringView text);

    // What is left as a last sentence, or nothing; empties the chunker.
    std::optional<QString> flush();

private:
    SpeakableText m_pendingText;
    // How much of the speakable part is known to hold no sentence end. What
    // was checked stays checked as text arrives, until a sentence is cut off.
    qsizetype m_checked = 0;
};

} // namespace velkin
