#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace velkin {

// Reads the body of a "text/event-stream" answer as its pieces arrive, in
// time linear in the bytes whatever the sizes of the events and the pieces:
// each piece is scanned once for line feeds, and a line is decoded once, when
// it is whole. Lines end at a line feed, one carriage return before it
// dropped; a lone carriage return stays in the line. "data", "event" and "id"
// are read, comments and other fields ignored, and a blank line ends an
// event. Decoding keeps a leading U+FEFF, so the result never depends on how
// the bytes were split.
//
// A line or an event larger than its limit is outside input gone wrong: the
// whole event it belongs to is dropped, a warning is logged and
// `overflows()` counts it, and reading goes on after its blank line.
class EventStreamReader {
public:
    struct Config {
        qsizetype lineBytes = defaultLimit;
        // The data lines of one event together, a line feed counted for each.
        qsizetype eventBytes = defaultLimit;
    };

    struct Event {
        std::optional<QString> event;
        QString data;
        // The last "id" the stream set; it carries over to later events.
        std::optional<QString> id;

        bool operator==(const Event&) const = default;
    };

    static constexpr qsizetype defaultLimit = 32 * 1024 * 1024;

    EventStreamReader() : EventStreamReader(Config {}) { }
    explicit EventStreamReader(Config config);

    // The events that this piece completes, in stream order.
    QList<Event> feed(QByteArrayView piece);

    // At the end of the stream: the unfinished last line is read as it
    // stands and an event still open is delivered.
    std::optional<Event> finish();

    // The bytes of the line still arriving.
    QByteArrayView pendingLine() const { return m_pending; }

    // Events dropped so far for outgrowing a limit.
    qsizetype overflows() const { return m_overflows; }

private:
    void append(QByteArrayView bytes);
    // A line without its line end.
    std::optional<Event> readLine(QByteArrayView line);
    std::optional<Event> dispatch();
    void overflow();

    Config m_config;
    QByteArray m_pending;
    // Set while the rest of an over-long line is being skipped.
    bool m_skippingLine = false;
    QString m_data;
    bool m_hasData = false;
    qsizetype m_dataBytes = 0;
    // Set when the event being read outgrew a limit; it is dropped whole.
    bool m_oversized = false;
    std::optional<QString> m_event;
    std::optional<QString> m_id;
    qsizetype m_overflows = 0;
};

} // namespace velkin
