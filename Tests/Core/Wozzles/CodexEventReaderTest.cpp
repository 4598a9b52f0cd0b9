#include "Core/Wozzles/CodexEventReader.h"

#include "Core/Wozzles/CodexEventParser.h"

#include "CodexEventFixture.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

namespace velkin {
namespace {

QList<CodexEvent> readInChunks(QByteArrayView output, const QList<qsizetype>& cuts)
{
    CodexEventReader reader;
    QList<CodexEvent> events;
    qsizetype start = 0;
    for (const qsizetype cut : cuts) {
        events += reader.feed(output.sliced(start, cut - start));
        start = cut;
    }
    events += reader.feed(output.sliced(start));
    events += reader.finish();
    return events;
}

QList<qsizetype> everyNth(qsizetype size, qsizetype step)
{
    QList<qsizetype> cuts;
    for (qsizetype cut = step; cut < size; cut += step)
        cuts.append(cut);
    return cuts;
}

TEST(CodexEventReaderTest, GivesTheSameEventsWhateverTheChunking)
{
    const QByteArray output = fixture::codexEventOutput();
    ASSERT_FALSE(output.isEmpty()) << "the fixture data/codex-events.jsonl is missing";
    const QList<CodexEvent> expected = fixture::codexEvents();
    for (const qsizetype step : { 1, 2, 3, 7, 64, 4096 })
        EXPECT_EQ(readInChunks(output, everyNth(output.size(), step)), expected) << "chunks of " << step;
    QRandomGenerator random(8);
    for (int round = 0; round < 20; ++round) {
        QList<qsizetype> cuts;
        for (int i = 0; i < 30; ++i)
            cuts.append(random.bounded(output.size() + 1));
        std::sort(cuts.begin(), cuts.end());
        EXPECT_EQ(readInChunks(output, cuts), expected) << "round " << round;
    }
}

TEST(CodexEventReaderTest, ReadsALastLineWithoutLineFeedOnlyAtTheEnd)
{
    CodexEventReader reader;
    EXPECT_TRUE(reader.feed(R"({"type":"turn.started"})").isEmpty());
    EXPECT_EQ(reader.finish(), QList<CodexEvent>({ CodexEvent { CodexEvent::TurnStarted {} } }));
    EXPECT_TRUE(reader.finish().isEmpty());
}

TEST(CodexEventReaderTest, DropsAnOverLongLineAsItStreamsByAndKeepsItsNeighbours)
{
    const QByteArray started = R"({"type":"turn.started"})";
    const QByteArray completed = R"({"type":"turn.completed"})";
    const QByteArray huge = R"({"type":"item.completed","item":{"type":"agent_message","text":")"
        + QByteArray(CodexEventParser::maximumLineBytes, 'x') + R"("}})";
    const QByteArray output = started + '\n' + huge + '\n' + completed + '\n' + huge;
    const QList<CodexEvent> expected { CodexEvent { CodexEvent::TurnStarted {} }, CodexEvent { CodexEvent::TurnCompleted {} } };
    for (const qsizetype step : { 4096, 1 << 20, 3 << 20 })
        EXPECT_EQ(readInChunks(output, everyNth(output.size(), step)), expected) << "chunks of " << step;
}

} // namespace
} // namespace velkin
