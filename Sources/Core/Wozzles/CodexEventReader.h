#pragma once

#include "Core/Wozzles/CodexEvent.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace velkin {

// Turns the agent program's standard output, in whatever chunks it arrives,
// into events, one line at a time. An over-long line is dropped as it
// streams by, so it never has to be held whole.
class CodexEventReader {
public:
    // The events of every line that this chunk completes.
    QList<CodexEvent> feed(QByteArrayView chunk);
    // The event of a last line without a final line feed, once output ended.
    QList<CodexEvent> finish();

private:
    void take(QByteArrayView line, QList<CodexEvent>& events);

    QByteArray m_pending;
    // The current line grew past the limit; its rest is skipped.
    bool m_skipping = false;
};

} // namespace velkin
