#pragma once

#include "Core/JSON/InputLines.h"
#include "Core/Wozzles/CodexEvent.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

namespace velkin {

// Turns the agent program's standard output, in whatever chunks it arrives,
// into events, one line at a time. An over-long line is dropped as it
// streams by, so it never has to be held whole.
class CodexEventReader {
public:
    CodexEventReader();

    // The events of every line that this chunk completes.
    QList<CodexEvent> feed(QByteArrayView chunk);
    // The event of a last line without a final line feed, once output ended.
    QList<CodexEvent> finish();

private:
    static QList<CodexEvent> events(const QList<std::optional<QByteArray>>& lines);

    InputLines m_lines;
};

} // namespace velkin
