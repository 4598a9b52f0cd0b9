/*
 * Drives a push-to-talk listener with a fake microphone, fake transcription and a fake clock, and
 * checks the modes, levels and text it reports through its callbacks. Presses and releases reach
 * the listener directly, while pending coroutine work moves on when settle() runs the posted
 * events. Closing a gate holds the opening of a session or its final transcript, so a test can
 * place a press or an audio chunk before the late result arrives.
 */
#include "Session/FieldListener.h"

#include "Gates.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/FakeMicrophoneCapturing.h"
#include "TestSupport/FakeTranscriptionProvider.h"
#include "TestSupport/RunAsync.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace velkin::testing;

QString modeName(const BuddyMode& mode)
{
    if (mode == BuddyMode::listening())
        return QStringLiteral("listening");
    if (mode == BuddyMode::thinking())
        return QStringLiteral("thinking");
    if (mode == BuddyMode::followingCursor())
        return QStringLiteral("following");
    return QStringLiteral("other");
}

class FieldHarness {
public:
    FieldHarness() { ensureCoreApplication(); }

    void press() { listener.handleHotkey(HotkeyEvent::Pressed); }
    void release() { listener.handleHotkey(HotkeyEvent::Released); }
    // Runs what is already queued on the event loop and lets no virtual time pass.
    void settle() { QCoreApplication::sendPostedEvents(); }

    FakeClock clock;
    FakeTranscriptionProvider transcription;
    GatedTranscription stt { transcription };
    FakeMicrophoneCapturing microphone;
    QStringList modes;
    QList<double> levels;
    QStringList delivered;
    // Stays the last member: its callbacks write to the lists above and it uses the fakes, so it
    // must be built after them and destroyed before them.
    FieldListener listener { {
        .makeTranscriptionProvider = [this] { return std::shared_ptr<TranscriptionProvider>(&stt, [](auto*) {}); },
        .microphone = microphone,
        .setActivity = [this](const BuddyMode& mode) { modes.append(modeName(mode)); },
        .setAudioLevel = [this](double level) { levels.append(level); },
        .onTranscript = [this](QString text) { delivered.append(text); },
        .sleeper = clock,
    } };
};

TEST(FieldListenerTest, APressAndReleaseDeliverWhatWasSaid)
{
    FieldHarness h;
    h.transcription.transcript = QStringLiteral("  book a table \n");
    h.stt.opening.close();
    h.press();
    // The repeated press must not start a second capture: one session and one "listening" are
    // expected below.
    h.press();
    h.microphone.deliver("before", 0.4);
    h.stt.opening.open();
    h.settle();
    h.microphone.deliver("after", 0.2);
    h.release();
    h.settle();

    EXPECT_EQ(h.delivered, QStringList { QStringLiteral("book a table") });
    EXPECT_EQ(h.modes, (QStringList { u"listening"_qs, u"thinking"_qs, u"following"_qs }));
    // The closing 0.0 comes with the release, which resets the level.
    EXPECT_EQ(h.levels, (QList<double> { 0.4, 0.2, 0.0 }));
    ASSERT_EQ(h.transcription.sessions.size(), 1);
    EXPECT_EQ(h.transcription.sessions[0]->chunks(), (QList<QByteArray> { "before", "after" }));
    h.release();
    EXPECT_EQ(h.modes.size(), 3) << "a release while not listening is ignored";
}

// The user presses again while the first transcript is still coming: the
// first text waits and goes with the second, nothing is lost.
TEST(FieldListenerTest, ATranscriptThatArrivesDuringTheNextPressIsHeldOver)
{
    FieldHarness h;
    h.stt.finishing.close();
    h.press();
    h.settle();
    // The session exists only once settle() has let its opening finish, so the transcript is set
    // on it afterwards.
    h.transcription.sessions[0]->transcript = QStringLiteral("first");
    h.release();
    h.press();
    h.settle();
    h.transcription.sessions[1]->transcript = QStringLiteral("second");
    h.stt.finishing.open();
    h.settle();
    EXPECT_TRUE(h.delivered.isEmpty());

    h.release();
    h.settle();
    EXPECT_EQ(h.delivered, QStringList { QStringLiteral("first second") });
    EXPECT_EQ(h.modes.last(), u"following"_qs);
}

TEST(FieldListenerTest, NothingHeardOrAFailedStartDeliversNothing)
{
    FieldHarness h;
    h.press();
    h.release();
    h.settle();
    EXPECT_TRUE(h.delivered.isEmpty());
    EXPECT_EQ(h.modes, (QStringList { u"listening"_qs, u"thinking"_qs, u"following"_qs }));

    h.modes.clear();
    h.microphone.failure = std::make_exception_ptr(std::runtime_error("no input device"));
    h.press();
    // The failed start ends listening within press() itself, so the release is ignored and no
    // "thinking" appears.
    EXPECT_FALSE(h.listener.isListening());
    h.release();
    h.settle();
    EXPECT_EQ(h.modes, (QStringList { u"listening"_qs, u"following"_qs }));
    EXPECT_TRUE(h.transcription.sessions.last()->cancelled);
}

} // namespace
} // namespace velkin
