#include "Core/Support/EventStreamReader.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

QStringList dataOf(const QList<EventStreamReader::Event>& events)
{
    QStringList data;
    for (const auto& event : events)
        data.append(event.data);
    return data;
}

TEST(EventStreamReaderTest, AnEventOverALimitIsDroppedWholeAndCounted)
{
    struct Case {
        const char* name;
        QByteArray stream;
    };
    // Limits of 16 bytes a line and 24 an event.
    const Case cases[] = {
        { "a long data line, whatever follows it", "data: a\ndata: 0123456789abcdef\ndata: b\n\n" },
        { "a long comment", ": 0123456789abcdef\ndata: a\n\n" },
        { "data lines too long together", "data: 0123456\ndata: 0123456\ndata: 0123456\ndata: x\n\n" },
    };
    for (const Case& c : cases) {
        for (const qsizetype size : { 1, 5, 4096 }) {
            EventStreamReader reader({ .lineBytes = 16, .eventBytes = 24 });
            QList<EventStreamReader::Event> events;
            const QByteArray stream = c.stream + "data: next\n\n";
            for (qsizetype at = 0; at < stream.size(); at += size)
                events += reader.feed(QByteArrayView(stream).sliced(at, std::min(size, stream.size() - at)));
            EXPECT_EQ(dataOf(events), QStringList { QStringLiteral("next") }) << c.name << ", pieces of " << size;
            EXPECT_EQ(reader.overflows(), 1) << c.name;
            EXPECT_TRUE(reader.pendingLine().isEmpty()) << c.name;
        }
    }
}

TEST(EventStreamReaderTest, ALargeEventArrivesWholeThroughTinyPieces)
{
    // Starting with U+FEFF, which a decoder would take for a byte-order mark.
    const QByteArray payload = "\xEF\xBB\xBF" + QByteArray(300'000, 'x') + "\xC3\xA9";
    const QByteArray stream = "data: " + payload + "\r\ndata:" + payload + "\r\n\r\n";
    EventStreamReader reader;
    QList<EventStreamReader::Event> events;
    for (qsizetype at = 0; at < stream.size(); at += 7)
        events += reader.feed(QByteArrayView(stream).sliced(at, std::min<qsizetype>(7, stream.size() - at)));
    const QString text = QChar(0xFEFF) + QString(300'000, u'x') + QChar(0xE9);
    EXPECT_EQ(dataOf(events), QStringList { text + u'\n' + text });
    EXPECT_EQ(reader.pendingLine().size(), 0);
}

} // namespace
} // namespace velkin
