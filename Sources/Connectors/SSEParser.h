#pragma once

#include "Connectors/MCPLimits.h"
#include "Core/Support/EventStreamReader.h"

namespace velkin {

using SSEEvent = EventStreamReader::Event;

// Cuts the body of a "text/event-stream" reply into events as its pieces
// arrive; finish() still delivers an event whose blank line never came. A
// line or an event larger than a server message may be is dropped.
class SSEParser : public EventStreamReader {
public:
    explicit SSEParser(qsizetype byteLimit = MCPLimits::messageBytes)
        : EventStreamReader(Config { .lineBytes = byteLimit, .eventBytes = byteLimit })
    {
    }
};

} // namespace velkin
