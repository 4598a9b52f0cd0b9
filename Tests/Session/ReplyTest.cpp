/*
 * Feeds scripted replies with bracketed tags through a session of fakes and checks what the tags
 * set off, in which order, and what is spoken and kept in the chat. The reply must be put into the
 * model before the request that is to receive it. Some requests never reach the model, because a
 * waiting agent's card or an agent's own chat takes the words first. Turns on one harness share
 * its chats, so a later turn can build on an earlier one.
 */
#include "Session/SessionHarness.h"

#include "Core/Prompting/DocumentReading.h"

#include <gtest/gtest.h>

using namespace velkin;
using namespace velkin::testing;
using namespace std::chrono_literals;

namespace {

const QString step = QStringLiteral("[STEP:1:10,20:Appearance:click appearance]");

ConnectedApps gmail()
{
    return { { { QStringLiteral("gmail"), QStringLiteral("Gmail"), {} } }, {} };
}

WozzleProfile agent(const QString& name)
{
    return { .name = name,
        .job = QStringLiteral("Finds things."),
        .intro = {},
        .suggestions = {},
        .look = WozzleLook(1, WozzleHairStyle::Spiky, 2, WozzleCharacter::PuffPal),
        .folderPath = QStringLiteral("/agents/") + name };
}

// An agent chat whose run waits for the user's OK to use the computer.
QUuid waitingAgent(ChatStore& chats, const QString& name)
{
    // The steps build on each other: the work needs a chat, and the permission is attached to the
    // message that began the work. The work is set to working before the permission is added, so
    // the agent is stopped in the middle of a task.
    const QUuid chatID = chats.createWozzle(agent(name), false);
    const QUuid messageID = chats.beginWork(chatID, QStringLiteral("task"), std::nullopt);
    chats.updateWork(messageID, chatID, [](WozzleWork& work) { work.state = WozzleWork::State::Working; });
    chats.setComputerPermission(ComputerPermission {}, messageID, chatID);
    return chatID;
}

} // namespace

// Each row is one reply carrying several tags; what was acted on, in the
// order it happened, shows the fixed order and its exclusions.
TEST(ReplyTest, TheTagsAreActedOnInTheirOrderWithTheirExclusions)
{
    const QString ask = QStringLiteral("please do it");
    const struct {
        const char* name;
        QString reply;
        QString transcript;
        bool isOnboarding = false;
        // The harness logs these in one list, which shows their order. Hand-offs, new agents,
        // music and flights are recorded apart and compared by their own fields.
        QStringList events;
        int handOffs = 0;
        int newWozzleLists = 0;
        QList<SpotifyControl> controls;
        // Counts flights to a setting's row as well as to a point: the hold phrase row has no
        // point tag, yet its setting gives one flight.
        int flights = 0;
    } cases[] = {
        { "a hand-off leaves points and drawings only",
            QStringLiteral("On it. [REMEMBER:profile:likes tea] [VELKIN:new] [APPS:mail Bo] [ACT:click] "
                           "[SETTING:voice] [SPOTIFY:pause] [POINT:100,200:here]"),
            ask, false, { QStringLiteral("remember") }, 1, 0, {}, 1 },
        { "new agents, then apps end the turn",
            QStringLiteral("Making them. [VELKINS:inbox|news] [APPS:mail Bo] [ACT:click] [POINT:100,200:here]"), ask,
            false, { QStringLiteral("apps") }, 0, 1, {}, 0 },
        { "acting ends the turn",
            QStringLiteral("Clicking. [ACT:click send] [SETTING:voice] [SPOTIFY:pause] [POINT:100,200:here]"), ask,
            false, { QStringLiteral("act") }, 0, 0, {}, 0 },
        { "a setting rules out the walkthrough; music comes after",
            QStringLiteral("There. [SETTING:voice] [SPOTIFY:pause] [POINT:100,200:here] ") + step, ask, false,
            { QStringLiteral("setting") }, 0, 0, { SpotifyControl::Pause }, 1 },
        { "a walkthrough ends the turn", QStringLiteral("Two steps. [SPOTIFY:pause] [POINT:100,200:here] ") + step,
            ask, false, { QStringLiteral("walkthrough") }, 0, 0, {}, 0 },
        { "music beside a point", QStringLiteral("Paused. [SPOTIFY:pause] [POINT:100,200:here]"), ask, false, {}, 0,
            0, { SpotifyControl::Pause }, 1 },
        { "a hold phrase starts no work",
            QStringLiteral("Holding. [VELKINS:inbox] [APPS:mail Bo] [ACT:click] [SETTING:voice] [SPOTIFY:pause]"),
            QStringLiteral("wait"), false, { QStringLiteral("setting") }, 0, 0, {}, 1 },
        { "onboarding offers none of it",
            QStringLiteral("Hi. [VELKIN:new] [APPS:mail Bo] [ACT:click] [SETTING:voice] [SPOTIFY:pause]"), ask, true,
            {}, 0, 0, {}, 0 },
    };
    // In the first row, for example, the reply also asks for mail, a click, a setting and a pause,
    // but the hand-off lets through just the note to remember and the point: one event, one
    // hand-off, one flight and no music.
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        SessionHarness h;
        // Memory, a connected app and a place for the setting are present in each row, so an
        // effect that does not happen was ruled out by the other tags, the transcript or
        // onboarding, not by something that was never set up.
        h.memory = MemoryFiles {};
        h.connectedApps = gmail();
        h.settingPlace = InteractionCoordinator::SettingPlace { QPointF(5, 6), 2 };
        h.isOnboarding = example.isOnboarding;
        h.model.pieces = { example.reply };

        h.coordinator().submitText(example.transcript);
        h.advance(3s);

        EXPECT_EQ(h.events, example.events);
        EXPECT_EQ(h.dispatcher.handOffs.size(), example.handOffs);
        EXPECT_EQ(h.dispatcher.creations.size(), example.newWozzleLists);
        EXPECT_EQ(h.spotify.controls, example.controls);
        EXPECT_EQ(h.overlay.flights.size(), example.flights);
        EXPECT_EQ(h.observer.outcomes, QList<TurnOutcome> { TurnOutcome::Replied });
    }
}

TEST(ReplyTest, APointedSettingIsLabelledWithItsRow)
{
    SessionHarness h;
    h.settingPlace = InteractionCoordinator::SettingPlace { QPointF(5, 6), 2 };
    h.model.pieces = { QStringLiteral("Here. [SETTING:voice] [POINT:100,200:there]") };

    h.coordinator().submitText(QStringLiteral("where do I change the voice?"));

    // The reply names both a setting and a point. The one flight goes to the row at (5, 6) on
    // display 2 with the setting's own label; the point's place and its label "there" are dropped.
    const FakeOverlayControlling::Flight toTheRow { QPointF(5, 6), 2, SettingIDs::label(SettingID::Voice) };
    EXPECT_EQ(h.overlay.flights, QList { toTheRow });
}

TEST(ReplyTest, TheWholeDocumentInFrontAnswersTheSecondRequest)
{
    SessionHarness h;
    h.memory = MemoryFiles {};
    h.actTarget = ActTarget { QStringLiteral("Preview"), std::nullopt };
    h.frontDocument = FrontDocument { FrontDocument::Kind::Pdf, QStringLiteral("plan.pdf"), QStringLiteral("Ship it.") };
    h.model.pieces = { QStringLiteral("Let me read it. [READ:the gist] [POINT:100,200:here]") };
    // The document is read once the first reply has been heard.
    h.gatedSpeech.gate.close();
    h.coordinator().submitText(QStringLiteral("what does it say?"));
    EXPECT_TRUE(h.documentReads.isEmpty());

    // The second reply is text only: its tags do nothing.
    h.model.pieces = { QStringLiteral("It says to ship. [REMEMBER:profile:ships things] [READ:more] [POINT:100,200:x]") };
    // The new reply was put in while the first one's speech was held, so the second request, which
    // starts once the gate opens, receives it.
    h.gatedSpeech.gate.open();

    ASSERT_EQ(h.model.requests.size(), 2);
    const auto& second = h.model.requests[1];
    // The second request carries the user's question, the words of the read tag and the document
    // itself.
    EXPECT_EQ(second.userText, DocumentReading::userText(QStringLiteral("what does it say?"), QStringLiteral("the gist"),
                                   *h.frontDocument));
    // The follow-up is tied to the first request by its turn, and it sends the same images again.
    EXPECT_EQ(second.purpose, ChatPurpose::followUp(h.model.requests[0].purpose.turnID()));
    EXPECT_EQ(second.images, h.model.requests[0].images);
    EXPECT_EQ(h.documentReads, QList<std::optional<ActTarget>> { h.actTarget });
    // This covers both replies: the point beside the first read tag is not flown to either.
    EXPECT_TRUE(h.overlay.flights.isEmpty());
    EXPECT_TRUE(h.remembered.isEmpty());
    EXPECT_EQ(h.spoken(), (QStringList { QStringLiteral("Let me read it."), QStringLiteral("It says to ship.") }));
    EXPECT_EQ(h.turnChat().last(), QStringLiteral("It says to ship."));
    // Two requests to the model still make one turn with one outcome.
    EXPECT_EQ(h.observer.outcomes, QList<TurnOutcome> { TurnOutcome::Replied });
}

TEST(ReplyTest, NothingReadableInFrontIsSaidOnce)
{
    SessionHarness h;
    h.model.pieces = { QStringLiteral("Let me read it. [READ:the gist]") };

    // No front document was set, so the read has nothing to return.
    h.coordinator().submitText(QStringLiteral("summarise this"));

    const QString line = DocumentReading::cantReadLine.toString();
    // With nothing to read there is no second request; the line comes from the session, not from
    // the model.
    EXPECT_EQ(h.model.requests.size(), 1);
    EXPECT_EQ(h.spoken(), (QStringList { QStringLiteral("Let me read it."), line }));
    // Spoken as two lines, but kept in the chat as one message with a blank line between them.
    EXPECT_EQ(h.turnChat().last(), QStringLiteral("Let me read it.\n\n") + line);
    EXPECT_EQ(h.observer.outcomes, QList<TurnOutcome> { TurnOutcome::Replied });
}

TEST(ReplyTest, AYesToTheOfferHandsTheEarlierRequestOver)
{
    const ImageAttachment chart { QUuid::createUuid(), QStringLiteral("chart.png"), "chart", QSize(2, 2) };
    const ImageAttachment map { QUuid::createUuid(), QStringLiteral("map.png"), "map", QSize(2, 2) };
    SessionHarness h;
    // An offer in plain words without a tag: nothing is handed over yet, but the next turn can
    // accept it.
    h.model.pieces = { QStringLiteral("I can have a Velkin dig into that.") };
    h.coordinator().submitText(QStringLiteral("find cheap flights"), { chart });

    h.model.pieces = { QStringLiteral("Handing it over. [VELKIN:new]") };
    h.coordinator().submitText(QStringLiteral("yes please"), { map });

    ASSERT_EQ(h.dispatcher.handOffs.size(), 1);
    const auto& handOff = h.dispatcher.handOffs[0];
    // A bare "yes please" would tell the agent nothing, so the earlier request is put before it,
    // separated by a blank line. The images follow the same order: the earlier turn's chart, then
    // the map.
    EXPECT_EQ(handOff.question, QStringLiteral("find cheap flights\n\nyes please"));
    EXPECT_EQ(handOff.attachments, (QList<ImageAttachment> { chart, map }));
    // The images of both turns are handed over, but just one screenshot.
    EXPECT_EQ(handOff.screenshots, QList<QByteArray> { screenCapture(1).image.jpegData });
    EXPECT_EQ(handOff.target, WozzleTarget { WozzleTarget::New {} });
    const auto& chat = h.chats().chats().first();
    EXPECT_EQ(handOff.fromChatID, chat.id);
    // Messages 0 and 1 are the request and the offer; 2 and 3 are the yes and the reply that hands
    // over.
    EXPECT_EQ(handOff.messageIDs, (QList<QUuid> { chat.messages[2].id, chat.messages[3].id }));

    // A direct request goes over alone.
    h.model.pieces = { QStringLiteral("On it. [VELKIN:Radar]") };
    h.coordinator().submitText(QStringLiteral("research train fares"));
    // The reply before this request made no offer, so neither earlier words nor earlier images are
    // added.
    EXPECT_EQ(h.dispatcher.handOffs[1].question, QStringLiteral("research train fares"));
    EXPECT_TRUE(h.dispatcher.handOffs[1].attachments.isEmpty());
}

TEST(ReplyTest, WordsInAnAgentsChatGoToTheAgent)
{
    SessionHarness h;
    const QUuid radar = h.chats().createWozzle(agent(QStringLiteral("Radar")), false);
    h.chats().setFollowUpChatID(radar);

    h.coordinator().submitText(QStringLiteral("also check trains"));
    // Chosen again so that the spoken turn is aimed at the agent's chat as well.
    h.chats().setFollowUpChatID(radar);
    // A hold phrase is no message for the agent: this turn ends as empty, and the single message
    // checked below is the typed one.
    h.transcription.transcript = QStringLiteral("wait");
    h.hold();

    ASSERT_EQ(h.dispatcher.messages.size(), 1);
    EXPECT_EQ(h.dispatcher.messages[0].chatID, radar);
    // The words were typed, yet they are handed on with the voice origin.
    EXPECT_EQ(h.dispatcher.messages[0].origin, WozzleRunOrigin::Voice);
    EXPECT_EQ(h.dispatcher.messages[0].screenshots, QList<QByteArray> { screenCapture(1).image.jpegData });
    EXPECT_TRUE(h.model.requests.isEmpty());
    EXPECT_EQ(h.observer.outcomes, (QList<TurnOutcome> { TurnOutcome::Replied, TurnOutcome::Empty }));
}

TEST(ReplyTest, AShortAnswerGoesToTheWaitingAgentsCard)
{
    const struct {
        const char* name;
        QString transcript;
        int waitingAgents;
        QList<bool> answers;
        QStringList spoken;
        // False means the session dealt with the words itself, without asking the model.
        bool reachesTheModel;
    } cases[] = {
        { "an explicit allow", QStringLiteral("allow it"), 1, { true }, { QStringLiteral("Okay, Radar can go ahead.") },
            false },
        { "a plain yes outside its chat", QStringLiteral("yes"), 1, {}, { QStringLiteral("Sure.") }, true },
        { "two agents waiting", QStringLiteral("allow"), 2, {},
            { QStringLiteral("More than one Velkin needs your OK. Answer on its card.") }, false },
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        SessionHarness h;
        waitingAgent(h.chats(), QStringLiteral("Radar"));
        if (example.waitingAgents == 2)
            waitingAgent(h.chats(), QStringLiteral("Scout"));
        h.transcription.transcript = example.transcript;

        // "allow it" answers the one waiting card. A plain "yes" could be meant for something
        // else, so outside the agent's chat it goes to the model. With two agents waiting, "allow"
        // does not say which, so no card is answered and the user is sent to the cards.
        h.hold();

        QList<bool> answers;
        // Keeps just the yes or no of each answer; the chat it was given for is not compared.
        for (const auto& [chatID, allow] : h.cardAnswers)
            answers.append(allow);
        EXPECT_EQ(answers, example.answers);
        EXPECT_EQ(h.spoken(), example.spoken);
        EXPECT_EQ(h.model.requests.size(), example.reachesTheModel ? 1 : 0);
        EXPECT_EQ(h.observer.outcomes, QList<TurnOutcome> { TurnOutcome::Replied });
    }
}

TEST(ReplyTest, AnAnsweredSuggestionCardEndsTheTurnUnrecorded)
{
    SessionHarness h;
    const SuggestionOnScreen card { QUuid::createUuid(), QStringLiteral("Radar"), QStringLiteral("Track fares") };
    h.suggestionOnScreen = card;
    h.model.pieces = { QStringLiteral("Great. [SUGGESTION:yes] [POINT:100,200:here]") };

    h.coordinator().submitText(QStringLiteral("sounds good"));

    const QList<std::pair<SuggestionVoiceAnswer, QUuid>> answers { { SuggestionVoiceAnswer::Yes, card.id } };
    EXPECT_EQ(h.suggestionAnswers, answers);
    // The answer belongs to the card, so neither the words nor the reply are kept in a chat, and
    // the point in the same reply is not flown to.
    EXPECT_TRUE(h.chatTexts().isEmpty());
    EXPECT_TRUE(h.overlay.flights.isEmpty());
    // The suggestion's text is in the prompt, so the model can tell what the user is answering.
    EXPECT_TRUE(h.model.requests[0].systemPrompt.contains(u"Track fares"));

    // Without an answer the exchange goes into a new chat after all.
    h.model.pieces = { QStringLiteral("It tracks fares daily.") };
    h.coordinator().submitText(QStringLiteral("what is it?"));
    EXPECT_EQ(h.chatTexts(), (QStringList { QStringLiteral("what is it?"), QStringLiteral("It tracks fares daily.") }));
}

TEST(ReplyTest, MusicIsFinishedWithItsLine)
{
    const struct {
        const char* name;
        QString tag;
        // Empty means that the search ran and found nothing; a search that breaks off is set by
        // the next field.
        std::optional<SpotifyItem> found;
        bool searchFails;
        // What the fake player reports when it is told to play or pause. It has no part in the
        // rows where the search finds nothing or fails.
        SpotifyOutcome outcome;
        QStringList spoken;
        // The words of the searches opened for the user, without the kind: "album:Help" opens
        // "Help".
        QStringList opened;
    } cases[] = {
        { "found and played", QStringLiteral("[SPOTIFY:track:Help]"),
            SpotifyItem { QStringLiteral("spotify:track:0123456789abcdefghijkl"), QStringLiteral("Help!"), {} }, false,
            SpotifyOutcome::Played, {}, {} },
        { "not found", QStringLiteral("[SPOTIFY:track:Help]"), std::nullopt, false, SpotifyOutcome::Played,
            { QStringLiteral("I couldn't find that on Spotify.") }, {} },
        { "the search fails", QStringLiteral("[SPOTIFY:album:Help]"), std::nullopt, true, SpotifyOutcome::Played,
            { QStringLiteral("I couldn't search Spotify just now, so I opened the search for you.") },
            { QStringLiteral("Help") } },
        { "a pause not allowed", QStringLiteral("[SPOTIFY:pause]"), std::nullopt, false, SpotifyOutcome::NotAllowed,
            { QStringLiteral("Let me control Spotify by allowing Velkin to use its media controls.") }, {} },
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        SessionHarness h;
        h.isMuted = false;
        h.searcher.item = example.found;
        if (example.searchFails)
            h.searcher.failure = std::make_exception_ptr(std::runtime_error("offline"));
        h.spotify.outcome = example.outcome;
        // The tag is the whole reply, so a spoken line can come only from the handling of the
        // music. Music that plays needs no line.
        h.model.pieces = { example.tag };

        h.coordinator().submitText(QStringLiteral("play Help"));

        EXPECT_EQ(h.spoken(), example.spoken);
        EXPECT_EQ(h.spotify.openedSearches, example.opened);
        // A failed search or a refused control is explained aloud and does not make the turn a
        // failed one.
        EXPECT_EQ(h.observer.outcomes, QList<TurnOutcome> { TurnOutcome::Replied });
    }
}
