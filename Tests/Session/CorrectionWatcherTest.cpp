/*
 * Checks what the correction watcher learns when the user edits text that was just pasted.
 * Readings queued on a fake field play the user's edits, a fake clock moves the watch along second
 * by second, and the words the watcher reports collect in learned. A watch ends after 20 s, when
 * the field can no longer be read, or when another paste begins.
 */
#include "Session/CorrectionWatcher.h"

#include "TestSupport/FakeClock.h"
#include "TestSupport/FakeFocusedFieldReading.h"
#include "TestSupport/RunAsync.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

class WatcherHarness {
public:
    WatcherHarness()
    {
        ensureCoreApplication();
        reader.field = std::make_shared<FakeFocusedField>();
    }

    // The field's readings, one a second from the paste on.
    void fieldShows(const QStringList& texts)
    {
        for (const QString& text : texts)
            reader.field->readings.append(FieldText { text, std::nullopt });
    }

    void wait(std::chrono::milliseconds time)
    {
        // Posted work runs first so that its sleeps are registered before the clock moves, and
        // again afterwards so that what the clock woke can finish.
        QCoreApplication::sendPostedEvents();
        clock.advance(time);
        QCoreApplication::sendPostedEvents();
    }

    FakeFocusedFieldReading reader;
    QStringList learned;
    FakeClock clock;
    // Declared last, so it is destroyed before the reader, list and clock it uses.
    CorrectionWatcher watcher { { reader, [](const QString&) { return false; },
                                    [this](QString word) { learned.append(word); }, clock, clock } };
};

TEST(CorrectionWatcherTest, AFixMadeWithinTheWindowIsLearnedWhenTheWindowEnds)
{
    WatcherHarness h;
    h.fieldShows({ u"I met jon today"_qs, u"I met jon today"_qs, u"I met Jon today"_qs });
    // With the three above this makes twenty readings: the baseline and one for each of the first
    // 19 s.
    for (int second = 0; second < 17; ++second)
        h.fieldShows({ u"I met Jon today"_qs });
    h.watcher.watch(u"I met jon today"_qs);

    h.wait(19s);
    EXPECT_TRUE(h.learned.isEmpty());
    h.wait(1s);
    EXPECT_EQ(h.learned, QStringList { u"Jon"_qs });
    EXPECT_EQ(h.reader.field->reads, 21) << "the baseline and one read a second for 20 s";
}

// Moving to another field or application ends the watch with the last
// text read; a new paste ends it too, and starts its own.
TEST(CorrectionWatcherTest, TheWatchEndsEarlyWithTheLastTextRead)
{
    WatcherHarness h;
    h.fieldShows({ u"I met jon"_qs, u"I met Jon"_qs });
    h.watcher.watch(u"I met jon"_qs);
    h.wait(3s);
    EXPECT_EQ(h.learned, QStringList { u"Jon"_qs });

    h.fieldShows({ u"call mery"_qs, u"call Mery"_qs });
    h.watcher.watch(u"call mery"_qs);
    h.wait(1s);
    // No time passes here: starting a new watch closes the old one and learns "Mery" at once.
    h.watcher.watch(u"untouched"_qs);
    EXPECT_EQ(h.learned, (QStringList { u"Jon"_qs, u"Mery"_qs }));
    h.wait(25s);
    EXPECT_EQ(h.learned.size(), 2) << "a field that cannot be read at the paste is not watched";
}

TEST(CorrectionWatcherTest, WithoutAFocusedFieldNothingIsWatched)
{
    WatcherHarness h;
    h.reader.field.reset();
    h.watcher.watch(u"I met jon"_qs);
    h.wait(25s);
    EXPECT_TRUE(h.learned.isEmpty());
    EXPECT_EQ(h.clock.pendingSleeps(), 0);
}

} // namespace
} // namespace velkin
