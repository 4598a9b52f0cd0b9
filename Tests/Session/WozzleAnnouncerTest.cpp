/*
 * Checks how news of an agent's run becomes a spoken line, a bubble or a face flying to the dock.
 * The harness writes a run to the chat store and then sends the announcer an event; the announcer
 * hands a line to the speaker, which holds it at a gate while a turn runs. Whether the line may
 * still play is decided after that wait, so its age, a clear or a call can refuse it late. Tests
 * change the harness's switches, send events, and settle before they look at the fakes.
 */
#include "Session/WozzleAnnouncer.h"

#include "Core/Stores/ChatStore.h"
#include "Gates.h"
#include "TestSupport/FakeAnnouncing.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/FakeWozzleAnnouncementOverlay.h"
#include "TestSupport/FakeWozzleDockPresenting.h"
#include "TestSupport/RunAsync.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;
using namespace velkin::testing;

// The voice is busy (a turn runs) until the test opens `turn`.
class BusySpeaker final : public Announcing {
public:
    Gate turn;
    FakeAnnouncing inner;

    // The arguments are taken by value and live in the coroutine's frame, so they outlast the wait
    // at the gate. A line reaches the inner fake, and its shouldPlay, only once the gate is open.
    QCoro::Task<bool> announce(QString line, std::function<bool()> shouldPlay, std::function<void()> onStart) override
    {
        co_await turn.pass();
        auto announcing = inner.announce(std::move(line), std::move(shouldPlay), std::move(onStart));
        co_return co_await announcing;
    }
};

class Quiet final : public QuietDetecting {
public:
    bool onCall = false;
    bool focus = false;
    // A focus counts here but not in isQuietIgnoringFocus(), and that difference lets ordinary
    // news through a focus while routine news is held back.
    bool isQuiet() const override { return onCall || focus; }
    bool isQuietIgnoringFocus() const override { return onCall; }
};

class AnnouncerHarness {
public:
    AnnouncerHarness() { ensureCoreApplication(); }

    QUuid agent(const QString& name)
    {
        return store.createWozzle(WozzleProfile { .name = name, .job = {}, .intro = {}, .suggestions = {},
                                      .look = WozzleLook(1, WozzleHairStyle::Bob, 2, WozzleCharacter::PuffPal),
                                      .folderPath = QStringLiteral("/tmp/") + name },
            false);
    }

    // A finished run of the agent, with its reply.
    void finished(const QUuid& chatID, const QString& reply, std::optional<QUuid> routine = std::nullopt)
    {
        // The order matters: the event carries only the chat and the state, so the reply has to be
        // in the store before the announcer is told. The routine's id, too, is found only in the
        // stored run.
        const QUuid run = store.beginWork(chatID, QStringLiteral("task"), routine);
        store.finishWork(run, chatID, reply, [](WozzleWork& work) { work.state = WozzleWork::State::Done; });
        announcer.handle(WozzleEvent::ended(chatID, WozzleWork::State::Done));
    }

    // Delivers the events already posted; it neither waits nor moves the fake clock.
    void settle() { QCoreApplication::sendPostedEvents(); }

    FakeClock clock;
    ChatStore store { { nullptr, clock, clock } };
    BusySpeaker speaker;
    FakeWozzleAnnouncementOverlay overlay;
    FakeWozzleDockPresenting dock;
    Quiet quiet;
    bool speaks = true;
    bool showsBubble = false;
    std::optional<QUuid> shownChat;
    QList<std::optional<QUuid>> speaking;
    // Declared last because it is built from the members above and its callbacks reach into them:
    // they exist before it and are destroyed after it. The callbacks read the switches at each
    // call, so a test may change them at any point.
    WozzleAnnouncer announcer { {
        .store = store,
        .speaker = speaker,
        .overlay = overlay,
        .dock = &dock,
        .quiet = quiet,
        .speaks = [this] { return speaks; },
        .showsBubble = [this] { return showsBubble; },
        .isOnboarding = [] { return false; },
        .isChatShown = [this](const QUuid& id) { return shownChat == id; },
        .clock = clock,
    } };
};

// News that comes during a turn waits for it, then plays one line at a
// time in the order it came; a line that waited too long is not said.
TEST(WozzleAnnouncerTest, NewsWaitsForTheTurnThenPlaysInOrderUnlessItGrewStale)
{
    AnnouncerHarness h;
    h.announcer.setOnSpeaking([&h](std::optional<QUuid> id) { h.speaking.append(id); });
    h.speaker.turn.close();
    const QUuid scout = h.agent(u"Scout"_qs);
    const QUuid pip = h.agent(u"Pip"_qs);
    h.finished(scout, u"Booked the table."_qs);
    h.clock.advance(30s);
    h.finished(pip, u"Sent the report."_qs);
    EXPECT_TRUE(h.speaker.inner.asked.isEmpty());

    // Scout's news is now 30 + 90 = 120 s old and Pip's 90 s. Both are still said, so a line of
    // exactly two minutes is in time; the 121 s further down are one too many.
    h.clock.advance(90s);
    h.speaker.turn.open();
    h.settle();

    EXPECT_EQ(h.speaker.inner.spoken,
        (QStringList { u"Scout's done. Booked the table."_qs, u"Pip's done. Sent the report."_qs }));
    // Each line reports its agent when it starts and no one when it ends, before the next line
    // begins.
    EXPECT_EQ(h.speaking, (QList<std::optional<QUuid>> { scout, std::nullopt, pip, std::nullopt }));

    h.speaker.turn.close();
    h.finished(scout, u"Again."_qs);
    h.clock.advance(121s);
    h.speaker.turn.open();
    h.settle();
    EXPECT_EQ(h.speaker.inner.spoken.size(), 2) << "older than two minutes";
}

TEST(WozzleAnnouncerTest, CallsSilenceAllNewsAndAFocusSilencesRoutineNewsOnly)
{
    AnnouncerHarness h;
    const QUuid scout = h.agent(u"Scout"_qs);
    h.quiet.onCall = true;
    h.finished(scout, u"One."_qs);
    h.settle();
    EXPECT_TRUE(h.speaker.inner.spoken.isEmpty());

    // The line refused during the call is dropped, not kept for later: "One." is missing from what
    // is spoken at the end.
    h.quiet.onCall = false;
    h.quiet.focus = true;
    h.finished(scout, u"Two."_qs);
    h.finished(scout, u"Three."_qs, QUuid::createUuid());
    h.settle();
    EXPECT_EQ(h.speaker.inner.spoken, QStringList { u"Scout's done. Two."_qs });
}

// Without speech, the reply's bubble shows at once, even during a turn,
// unless the agent's chat is on screen.
TEST(WozzleAnnouncerTest, ABubbleAloneShowsAtOnceUnlessTheChatIsOnScreen)
{
    AnnouncerHarness h;
    h.speaker.turn.close();
    h.speaks = false;
    h.showsBubble = true;
    const QUuid scout = h.agent(u"Scout"_qs);
    h.finished(scout, u"Booked the table."_qs);
    h.settle();
    // The bubble holds the bare reply, without the "Scout's done." that opens the spoken line.
    EXPECT_EQ(h.overlay.bubbles, QStringList { u"Booked the table."_qs });

    h.shownChat = scout;
    h.finished(scout, u"Booked another."_qs);
    h.settle();
    EXPECT_EQ(h.overlay.bubbles.size(), 1);
}

TEST(WozzleAnnouncerTest, ClearingRefusesTheLineThatWaitsAndLaterNewsPlays)
{
    AnnouncerHarness h;
    h.announcer.setOnSpeaking([&h](std::optional<QUuid> id) { h.speaking.append(id); });
    h.speaker.turn.close();
    const QUuid scout = h.agent(u"Scout"_qs);
    h.finished(scout, u"One."_qs);
    h.settle();
    // The line has already been handed to the speaker and waits at the gate, so it cannot be taken
    // back. It still reaches the inner fake afterwards, as asked shows, but is not played, and
    // Scout is never reported as speaking.
    h.announcer.clear();
    h.speaker.turn.open();
    h.settle();
    EXPECT_EQ(h.speaker.inner.asked, QStringList { u"Scout's done. One."_qs });
    EXPECT_TRUE(h.speaker.inner.spoken.isEmpty());
    EXPECT_EQ(h.speaking, QList<std::optional<QUuid>> { std::nullopt });

    h.finished(scout, u"Two."_qs);
    h.settle();
    EXPECT_EQ(h.speaker.inner.spoken, QStringList { u"Scout's done. Two."_qs });
}

// A start docks the agent; its face flies to the dock the first time only,
// never for a routine's run and never during a call.
TEST(WozzleAnnouncerTest, AStartDocksTheAgentAndFliesItsFaceTheFirstTimeOnly)
{
    const struct {
        const char* name;
        WozzleRunOrigin origin;
        bool onCall;
        int flights;
    } cases[] = {
        { "by voice", WozzleRunOrigin::Voice, false, 1 },
        { "by a routine", WozzleRunOrigin::Routine, false, 0 },
        { "during a call", WozzleRunOrigin::Typed, true, 0 },
    };
    for (const auto& [name, origin, onCall, flights] : cases) {
        SCOPED_TRACE(name);
        AnnouncerHarness h;
        const QUuid scout = h.agent(u"Scout"_qs);
        // Gives the flight a place to land in every row, so a missing flight comes from the origin
        // or the call and not from an unknown position.
        h.dock.centers.insert(scout, QPointF(900, 40));
        h.quiet.onCall = onCall;

        h.announcer.handle(WozzleEvent::started(scout, origin));
        h.announcer.handle(WozzleEvent::started(scout, origin));
        h.settle();

        EXPECT_EQ(h.store.dockedWozzles().size(), 1);
        // The second start refreshes the dock again, but adds neither a second docked agent nor a
        // second flight.
        EXPECT_EQ(h.dock.refreshes, 2);
        EXPECT_EQ(h.overlay.spawns.size(), flights);
        EXPECT_TRUE(h.dock.arriving.isEmpty());
    }
}

} // namespace
} // namespace velkin
