#pragma once

#include "Core/Conversation/ResponseTag.h"
#include "Core/Conversation/SentenceChunker.h"
#include "Core/Conversation/SpeakableText.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <variant>

namespace velkin {

// One thing a streaming reply has ready: a sentence to speak, or a drawing to
// show at this point of the speech.
struct ResponseItem {
    struct Sentence {
        QString text;
        bool operator==(const Sentence&) const = default;
    };

    struct Draw {
        ResponseTag::Draw tag;
        bool operator==(const Draw&) const = default;
    };

    std::variant<Sentence, Draw> value;

    bool operator==(const ResponseItem&) const = default;
};

// Speaks a voice reply while it arrives: sentences as soon as they are
// complete, each drawing right after the words before it once text that is
// not another tag follows it, and never any tag text. From the first tag that
// is not a drawing on, the reply is held until it ends. One per reply; not
// for concurrent use.
class ResponseStream {
public:
    struct Finished {
        // The last sentences.
        QList<ResponseItem> items;
        // The tags of the text the stream still held.
        QList<ResponseTag> trailing;

        bool operator==(const Finished&) const = default;
    };

    // The items the piece made ready, in speaking order (often none).
    QList<ResponseItem> feed(QStringView piece);

    // Called once when the reply has ended.
    Finished finish();

private:
    // The drawings at the head of the pending text, read as far as the text
    // goes. The head stays the same until it is consumed, so the reading
    // resumes where it stopped when more text arrives.
    struct DrawingRun {
        enum class Verdict {
            Waiting, // the text so far cannot tell
            Counts, // drawings followed by text that is not a tag
            Never, // the head is some other tag, or a tag follows the drawings
        };
        enum class Phase { Blank, Opener, Body };

        Verdict verdict = Verdict::Waiting;
        Phase phase = Phase::Blank;
        // Where reading goes on; once the run counts, where the text after it starts.
        qsizetype position = 0;
        qsizetype elementStart = 0;
        int matched = 0;
        QList<ResponseTag::Draw> drawings;

        void advance(QStringView text);
    };

    void speak(const QStringList& sentences, QList<ResponseItem>& items);

    SentenceChunker m_chunker;
    SpeakableText m_pending;
    DrawingRun m_run;
};

} // namespace velkin
