/*
 * Drives whole turns through the real coordinator and checks what reached the transcription, the
 * model, the chat, the voice and the overlay. A spoken turn goes through press, audio and release,
 * with settle() in between to let queued work run, while a typed one is a single submitText().
 * Pointing, flying home and hiding depend on virtual time, so the tests step the clock past those
 * limits. Two tests change the conditions, an unseen screen and onboarding, and look at what the
 * model is asked.
 */
#include "Session/SessionHarness.h"

#include "Core/Contracts/ScreenUnseen.h"
#include "Core/Prompting/SystemPromptBuilder.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace velkin;
using namespace velkin::testing;
using namespace std::chrono_literals;

TEST(TurnTest, ASpokenTurnRunsFromPressToSpokenReply)
{
    SessionHarness h;
    // Closed before the press, the gate keeps the transcription session from opening, so "chunk1"
    // arrives with no session to take it and has to be held.
    h.stt.opening.close();
    h.model.pieces = { QStringLiteral("It's a chart. It shows"), QStringLiteral(" sales by month.") };

    h.press();
    h.microphone.deliver("chunk1", 0.4);
    h.settle();
    EXPECT_EQ(h.coordinator().state(), SessionState::listening());
    // The level reaches the notch even though the session is not open yet.
    EXPECT_EQ(h.notch.levels, QList<double> { 0.4 });
    // The words spoken while the session opens reach it first, in order.
    h.stt.opening.open();
    // Delivered without a settle after the gate opens, so a new chunk and the held one are both
    // waiting, and "chunk1" must still go first.
    h.microphone.deliver("chunk2", 0.5);
    h.settle();
    ASSERT_EQ(h.transcription.sessions.size(), 1);
    EXPECT_EQ(h.transcription.sessions[0]->chunks(), (QList<QByteArray> { "chunk1", "chunk2" }));

    h.advance(300ms);
    h.release();
    h.settle();

    EXPECT_EQ(h.microphone.stops, 1);
    EXPECT_TRUE(h.transcription.sessions[0]->finished);
    EXPECT_EQ(h.observer.outcomes, QList<TurnOutcome> { TurnOutcome::Replied });
    EXPECT_EQ(h.turnChat(), (QStringList { QStringLiteral("what is this?"), QStringLiteral("It's a chart. It shows sales by month.") }));
    ASSERT_EQ(h.model.requests.size(), 1);
    const auto& request = h.model.requests[0];
    EXPECT_TRUE(request.systemPrompt.startsWith(u"BASE PROMPT"));
    EXPECT_EQ(request.userText, QStringLiteral("what is this?"));
    EXPECT_EQ(request.images, QList<LabeledImage> { screenCapture(1).image });
    EXPECT_EQ(request.purpose.headerValue(), QStringLiteral("turn"));
    // Exactly 32 upper-case hex digits, with no braces or dashes.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(request.purpose.turnID()).hasMatch())
        << request.purpose.turnID().toStdString();
    // Spoken sentence by sentence, as they were complete.
    EXPECT_EQ(h.spoken(), (QStringList { QStringLiteral("It's a chart."), QStringLiteral("It shows sales by month.") }));
    // The two sentences follow each other with nothing between them, so they make a single
    // "speaking".
    EXPECT_EQ(h.modes(), (QStringList { QStringLiteral("listening"), QStringLiteral("thinking"),
                             QStringLiteral("speaking"), QStringLiteral("following") }));
    EXPECT_EQ(h.coordinator().state(), SessionState::idle());

    // The companion goes a moment after the turn, unless a turn begins.
    EXPECT_TRUE(h.overlay.isVisible);
    h.advance(1s);
    EXPECT_FALSE(h.overlay.isVisible);
}

TEST(TurnTest, ATypedTurnPointsWhereTheReplySays)
{
    SessionHarness h;
    h.model.pieces = { QStringLiteral("Hi. [POINT:100,200:ok]") };

    // The spaces and the line break around the text are trimmed before it becomes the chat
    // message.
    h.coordinator().submitText(QStringLiteral("  where is it?\n"));

    EXPECT_EQ(h.turnChat(), (QStringList { QStringLiteral("where is it?"), QStringLiteral("Hi.") }));
    ASSERT_EQ(h.overlay.flights.size(), 1);
    // Screenshot (100, 200) on a 1000 x 500 display is 300 points up from its bottom.
    EXPECT_EQ(h.overlay.flights[0], (FakeOverlayControlling::Flight { QPointF(100, 300), 1, QStringLiteral("ok") }));
    EXPECT_EQ(h.coordinator().state(), SessionState::pointing());
    EXPECT_TRUE(h.overlay.homeFlights.isEmpty());

    // It points for 3 s, then flies back and the turn ends.
    h.advance(2999ms);
    // One millisecond short of the limit nothing has moved, and the next one brings both the
    // flight home and the outcome, which pins the stay to 3 s.
    EXPECT_TRUE(h.overlay.homeFlights.isEmpty());
    h.advance(1ms);
    EXPECT_EQ(h.overlay.homeFlights.size(), 1);
    EXPECT_EQ(h.observer.outcomes, QList<TurnOutcome> { TurnOutcome::Replied });
    EXPECT_EQ(h.microphone.starts, 0);
}

// A screen this desktop does not show: the turn goes to the model without a
// picture, its prompt saying why, and a point the reply makes anyway lands
// nowhere. Any other failed capture still fails the turn.
TEST(TurnTest, ATurnWhoseScreenCannotBeSeenGoesOnWithoutAPictureAndSaysSo)
{
    SessionHarness h;
    // The type of the exception decides: ScreenUnseen lets the turn go on, while the runtime_error
    // further down, thrown from the same place, fails it.
    h.screens.failure = std::make_exception_ptr(ScreenUnseen(QStringLiteral("a Wayland session")));
    h.model.pieces = { QStringLiteral("I can't see it. [POINT:100,200:ok]") };

    h.coordinator().submitText(QStringLiteral("what is on my screen?"));

    ASSERT_EQ(h.model.requests.size(), 1);
    EXPECT_TRUE(h.model.requests[0].images.isEmpty());
    EXPECT_TRUE(h.model.requests[0].systemPrompt.contains(SystemPromptBuilder::screenUnseenRule));
    // Without a capture there is no display to map the point onto, so the tag leads to no flight.
    EXPECT_TRUE(h.overlay.flights.isEmpty());
    // Longer than the 3 s a point would stay, so the turn has had time to end.
    h.advance(4s);
    EXPECT_EQ(h.observer.outcomes, QList<TurnOutcome> { TurnOutcome::Replied });

    SessionHarness failing;
    failing.screens.failure = std::make_exception_ptr(std::runtime_error("capture stopped"));
    failing.coordinator().submitText(QStringLiteral("what is on my screen?"));
    failing.advance(4s);
    // The capture comes before the request, so a failed one means that the model is never asked.
    EXPECT_TRUE(failing.model.requests.isEmpty());
    EXPECT_EQ(failing.observer.outcomes, QList<TurnOutcome> { TurnOutcome::Failed });
}

TEST(TurnTest, DuringOnboardingThePromptOffersOnlyWhatOnboardingAllows)
{
    // Running both ways guards the absence checks: a phrase missing during onboarding must turn up
    // in the ordinary prompt, so it cannot pass by being misspelt.
    for (const bool isOnboarding : { false, true }) {
        SessionHarness h;
        h.isOnboarding = isOnboarding;
        h.userNotes = { QStringLiteral("likes tea") };
        h.connectedApps = ConnectedApps { { { QStringLiteral("gmail"), QStringLiteral("Gmail"), {} } }, {} };
        h.currentSettings = QMap<SettingID, QString> { { SettingID::Voice, QStringLiteral("Ava") } };
        h.turnNote = QStringLiteral("the tour shows the notch");

        h.coordinator().submitText(QStringLiteral("hello"));

        ASSERT_EQ(h.model.requests.size(), 1);
        const auto& request = h.model.requests[0];
        EXPECT_EQ(request.purpose.headerValue(), isOnboarding ? QStringLiteral("onboarding") : QStringLiteral("turn"));
        // The user's notes are kept in both cases; onboarding takes away offers, not what is known
        // about the user.
        EXPECT_TRUE(request.systemPrompt.contains(u"likes tea"));
        // "Ava" and "Gmail" stand for the current settings and the connected apps, which were
        // filled in above so that leaving them out is a choice of the prompt. They are wrapped as
        // QStringView because a braced list in a range-for needs one element type.
        for (const auto offer : { SystemPromptBuilder::actRule, SystemPromptBuilder::spotifyRule,
                 SystemPromptBuilder::readRule, SystemPromptBuilder::wozzleRule, QStringView(u"Ava"),
                 QStringView(u"Gmail") })
            EXPECT_EQ(request.systemPrompt.contains(offer), !isOnboarding) << offer.toString().left(30).toStdString();
        // The turn note comes last in both prompts, after whatever rules were included.
        EXPECT_TRUE(request.systemPrompt.endsWith(u"\n\nRight now: the tour shows the notch"));
    }
}
