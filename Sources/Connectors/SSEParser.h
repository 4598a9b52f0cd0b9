#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velkin {

struct SSEEvent {
    std::optional<QString> event;
    QString data;
    std::optional<QString> id;

    bool operator==(const SSEEvent&) const = default;
};

// Cuts the body of a "text/event-stream" reply into events as its pieces
// arrive. Lines end only at a line feed (one carriage return before it is
// dropped), and finish() still delivers an event whose blank line never came.
// Bytes are cut into lines before decoding, so piece boundaries never split
// a character.
class SSEParser {
public:
    explicit SSEParser(qsizetype byteLimit = defaultByteLimit);

    QList<SSEEvent> feed(QByteArrayView piece);
    std::optional<SSEEvent> finish();

private:
    static const qsizetype defaultByteLimit;

    std::optional<SSEEvent> handle(const QString& line);
    std::optional<SSEEvent> dispatch();

    qsizetype m_byteLimit;
    QByteArray m_pending;
    // Set while the rest of an over-long line is being skipped.
    bool m_skippingLine = false;
    QStringList m_dataLines;
    qsizetype m_dataBytes = 0;
    // Set when the event being built outgrew the limit; it is dropped.
    bool m_oversized = false;
    std::optional<QString> m_event;
    std::optional<QString> m_id;
};

} // namespace velkin
