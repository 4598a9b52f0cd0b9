/*
 * Checks the composer: where a draft is kept, when it may be sent, which images it holds and how
 * the talk pill behaves. Drafts and their images are stored per chat, with one shared draft for
 * pages that have no chat. A submit goes to the dispatcher in an agent's chat and otherwise to the
 * submitter, and the draft is emptied only when it is really taken; blank text, a busy agent, a
 * missing receiver or the running tour leave it in place. Notes about images that were not kept
 * are written into the open chat as messages.
 */
#include "NotchStateFixture.h"

#include "Core/Attachments/AttachmentPolicy.h"

namespace velkin {
namespace {

using Mode = NotchState::ComposerMode;
using namespace Qt::StringLiterals;

class NotchComposerTest : public NotchStateTest {
protected:
    ImageAttachment image(const QString& name) { return FakeAttachmentLoading::image(name); }

    // Turns bare names into local URLs under /pictures/. A failure set on the loader has to use
    // that same full path to match.
    QList<QUrl> files(const QStringList& names)
    {
        QList<QUrl> urls;
        for (const QString& name : names)
            urls.append(QUrl::fromLocalFile(QStringLiteral("/pictures/") + name));
        return urls;
    }

    // The texts of the chat's messages.
    QStringList texts(const QUuid& chatID) const
    {
        QStringList result;
        const std::optional<Chat> chat = store->chat(chatID);
        // value() throws if the store does not have the chat, so a wrong id fails the test instead
        // of passing as an empty list.
        for (const ConversationMessage& message : chat.value().messages)
            result.append(message.text);
        return result;
    }
};

TEST_F(NotchComposerTest, PagesWithoutAChatShareOneDraftAndSettingsEditTheDraftBeneath)
{
    model.setDraft(QStringLiteral("new"));
    // The suggestions and the empty page both have no chat, so both show the draft typed before.
    model.openSuggestions();
    EXPECT_EQ(model.draft(), QStringLiteral("new"));
    model.showEmptyState();
    model.openSettings(SettingsPage::Voice);
    EXPECT_EQ(model.draft(), QStringLiteral("new"));

    const QUuid chat = show(fixture::plainChat());
    model.setDraft(QStringLiteral("in the chat"));
    // Settings opened over a chat keep that chat's draft key, so text typed there is not lost to
    // the shared draft.
    model.openSettings(SettingsPage::Voice);
    EXPECT_EQ(model.draftKey(), DraftKey::chat(chat));
    EXPECT_EQ(model.draft(), QStringLiteral("in the chat"));
}

TEST_F(NotchComposerTest, EachChatKeepsItsOwnDraft)
{
    const QUuid first = show(fixture::plainChat());
    model.setDraft(QStringLiteral("half a thought"));
    model.setAttachments({ image(QStringLiteral("a.png")) });
    const QUuid second = show(fixture::plainChat());
    EXPECT_TRUE(model.draft().isEmpty());
    model.setDraft(QStringLiteral("other"));

    model.openChat(first);
    EXPECT_EQ(model.draft(), QStringLiteral("half a thought"));
    EXPECT_EQ(model.attachments().size(), 1);
    model.openChat(second);
    EXPECT_EQ(model.draft(), QStringLiteral("other"));
    EXPECT_TRUE(model.attachments().isEmpty());
}

TEST_F(NotchComposerTest, ASentDraftIsTrimmedAndEmptiedAndBlankDraftsStay)
{
    model.setAttachments({ image(QStringLiteral("a.png")) });
    model.setDraft(QStringLiteral(" \n\t "));
    model.submitDraft();
    EXPECT_TRUE(submitter->submissions.isEmpty());
    EXPECT_EQ(model.attachments().size(), 1) << "images without text are never sent";

    model.enterTextMode({}, now());
    model.setDraft(QStringLiteral("  hello\n"));
    model.submitDraft();
    // ASSERT instead of EXPECT, because the lines below index into the list and must not run when
    // it is empty.
    ASSERT_EQ(submitter->submissions.size(), 1);
    EXPECT_EQ(submitter->submissions[0].text, QStringLiteral("hello"));
    EXPECT_EQ(submitter->submissions[0].attachments.size(), 1);
    EXPECT_TRUE(model.draft().isEmpty());
    EXPECT_TRUE(model.attachments().isEmpty());
    // Sending also takes the composer back from text to voice.
    EXPECT_EQ(model.composerMode(), Mode::Voice);
}

TEST_F(NotchComposerTest, ADraftWhoseReceiverIsGoneIsKept)
{
    // The fixture lets go of the submitter, so there is nobody to take the draft. Text and images
    // must both survive the attempt.
    submitter.reset();
    model.setDraft(QStringLiteral("hello"));
    model.setAttachments({ image(QStringLiteral("a.png")) });
    model.submitDraft();
    EXPECT_EQ(model.draft(), QStringLiteral("hello"));
    EXPECT_EQ(model.attachments().size(), 1);

    // The same for an agent's chat, where the dispatcher is the receiver.
    show(fixture::agentChat());
    dispatcher.reset();
    model.setDraft(QStringLiteral("for the agent"));
    model.setAttachments({ image(QStringLiteral("a.png")) });
    model.submitDraft();
    EXPECT_EQ(model.draft(), QStringLiteral("for the agent"));
    EXPECT_EQ(model.attachments().size(), 1);
}

TEST_F(NotchComposerTest, AnAgentChatTakesTheDraftUnlessItsAgentIsBusy)
{
    // The run is still working, which is what makes the agent busy and has the submit refused.
    const QUuid agent = show(fixture::agentChat({ fixture::runMessage(WozzleWork::State::Working) }));
    model.setDraft(QStringLiteral("and then?"));
    EXPECT_TRUE(model.isBusyHere());
    model.submitDraft();
    EXPECT_TRUE(dispatcher->messages.isEmpty());
    EXPECT_EQ(model.draft(), QStringLiteral("and then?"));
    // In an agent's chat, stop goes to the dispatcher with the chat's id. In a plain chat it
    // cancels the submitter's turn, as the next test shows.
    model.stop();
    EXPECT_EQ(dispatcher->stops, QList { agent });

    // Finishing the run lifts the block. The refused draft is still there and goes out without
    // being typed again.
    store->updateWork(store->chat(agent)->messages.constLast().id, agent,
        [](WozzleWork& work) { work.state = WozzleWork::State::Done; });
    model.setAttachments({ image(QStringLiteral("a.png")) });
    model.submitDraft();
    ASSERT_EQ(dispatcher->messages.size(), 1);
    EXPECT_EQ(dispatcher->messages[0].text, QStringLiteral("and then?"));
    EXPECT_EQ(dispatcher->messages[0].attachments.size(), 1);
    EXPECT_EQ(dispatcher->messages[0].origin, WozzleRunOrigin::Typed);
    EXPECT_TRUE(model.draft().isEmpty());
}

TEST_F(NotchComposerTest, ATurnIsBusyOnlyInTheChatItRunsIn)
{
    const QUuid chat = show(fixture::plainChat({ fixture::userMessage(QStringLiteral("hi")) }));
    model.setActivity(BuddyMode::thinking());
    store->appendUser(QStringLiteral("more"), ChatTurnTarget::chat(chat));
    EXPECT_TRUE(model.isBusyHere());
    model.stop();
    EXPECT_EQ(submitter->cancels, 1);
    // The turn goes on in its chat, but the new-chat page is not held up by it.
    model.showEmptyState();
    EXPECT_FALSE(model.isBusyHere()) << "the new-chat page while a turn runs";
}

TEST_F(NotchComposerTest, AddedImagesStopAtFourWithOneNote)
{
    const QUuid chat = show(fixture::plainChat({ fixture::userMessage(QStringLiteral("hi")) }));
    // Six files against a limit of four: the first four are kept and the two left over share one
    // note.
    model.addFiles(files({ u"1.png"_s, u"2.png"_s, u"3.png"_s, u"4.png"_s, u"5.png"_s, u"6.png"_s }));
    EXPECT_EQ(model.attachments().size(), 4);
    EXPECT_EQ(model.composerMode(), Mode::Text);
    EXPECT_EQ(texts(chat).constLast(), AttachmentPolicy::overflowNote());

    model.leaveTextMode();
    model.addFiles(files({ u"7.png"_s }));
    EXPECT_EQ(model.attachments().size(), 4);
    EXPECT_EQ(model.composerMode(), Mode::Voice) << "nothing new was kept";
    // The user's message plus one note from each of the two calls: every call that overflows adds
    // its own.
    EXPECT_EQ(texts(chat).size(), 3);
}

TEST_F(NotchComposerTest, AFileThatCannotBeAttachedLeavesANoteAfterTheOverflow)
{
    const QUuid chat = show(fixture::plainChat({ fixture::userMessage(QStringLiteral("hi")) }));
    model.setAttachments({ image(u"1.png"_s), image(u"2.png"_s), image(u"3.png"_s) });
    loader->failures.insert(QStringLiteral("/pictures/huge.png"), AttachmentError::Reason::TooLarge);
    // With three images held, a.png takes the fourth place and b.png overflows. The overflow note
    // comes first although huge.png stands before b.png in the list.
    model.addFiles(files({ u"a.png"_s, u"huge.png"_s, u"b.png"_s }));
    EXPECT_EQ(model.attachments().size(), 4);
    EXPECT_EQ(texts(chat).mid(1),
        (QStringList { AttachmentPolicy::overflowNote(), QStringLiteral("couldn't read huge.png") }));

    loader->pasteboard = image(QStringLiteral("pasted image"));
    // Makes room again, so the paste is not refused for the limit.
    model.setAttachments({});
    EXPECT_TRUE(model.addFromPasteboard());
    // With no image on the pasteboard, and then with no loader at all, the call returns false so
    // the caller knows that nothing was pasted.
    loader->pasteboard.reset();
    EXPECT_FALSE(model.addFromPasteboard());
    model.services().attachmentLoader.reset();
    EXPECT_FALSE(model.addFromPasteboard());
}

TEST_F(NotchComposerTest, TheTalkPillPassesPressAndReleaseOnceEach)
{
    QList<bool> talks;
    model.callbacks().onTalk = [&](bool pressed) { talks.append(pressed); };
    // A release without a press, and a press while already held, are both dropped. The receiver
    // sees strict pairs.
    model.talk(false);
    model.talk(true);
    model.talk(true);
    EXPECT_EQ(talks, QList { true });

    // The tour starts while the pill is held. The release must still get through, or the receiver
    // would go on listening.
    model.setHomeTourRunning(true);
    model.talk(false);
    model.talk(true);
    EXPECT_EQ(talks, (QList { true, false })) << "a release passes during the tour, a press does not";
    EXPECT_EQ(refusals, QList { HomeRefusal::Send });
    // The refused press must not count as held, or the next real press would be dropped as a
    // repeat.
    EXPECT_FALSE(model.isTalkButtonHeld());
}

TEST_F(NotchComposerTest, TheTourRefusesASendAndKeepsTheDraft)
{
    model.setHomeTourRunning(true);
    model.setDraft(QStringLiteral("hello"));
    // The refusal comes before the draft is emptied, so the user can send it once the tour is
    // over.
    model.submitDraft();
    EXPECT_EQ(refusals, QList { HomeRefusal::Send });
    EXPECT_EQ(model.draft(), QStringLiteral("hello"));
    EXPECT_TRUE(submitter->submissions.isEmpty());
}

TEST_F(NotchComposerTest, TypingIntoTheTextFieldKeepsWhenItOpened)
{
    const QDateTime opened = now();
    model.enterTextMode(QStringLiteral("h"), opened);
    advance(300);
    // The text is added to the draft: "h" and then "i" gives "hi", and an empty text adds nothing.
    // The time of the change stays that of the first call, as the mode did not change again.
    model.enterTextMode(QStringLiteral("i"), now());
    model.enterTextMode({}, now());
    EXPECT_EQ(model.draft(), QStringLiteral("hi"));
    EXPECT_EQ(model.composerModeChangedAt(), opened);
}

TEST_F(NotchComposerTest, AVoiceTurnTakesTheImagesOfTheChatItWillJoin)
{
    const Chat recent = fixture::plainChat({ fixture::userMessage(QStringLiteral("hi"), 0) });
    Chat followUp = fixture::agentChat();
    // Archiving the follow-up chat is what rules it out as the one the next turn joins.
    followUp.archivedAt = fixture::at(0);
    load({ recent, followUp });
    store->setFollowUpChatID(followUp.id);
    // Home is closed: an archived follow-up does not count, the recent chat does.
    EXPECT_EQ(model.turnDraftKey(), DraftKey::chat(recent.id));

    store->setPage(HomePage::chat(recent.id));
    model.setAttachments({ image(QStringLiteral("a.png")) });
    // Asking for the images also marks whose they are. The page changes before the clear below,
    // and it is still the recent chat's images that have to go.
    EXPECT_EQ(model.pendingTurnAttachments().size(), 1);
    store->setPage(HomePage::empty());
    model.setDraft(QStringLiteral("kept"));
    model.clearTurnAttachments();
    store->setPage(HomePage::chat(recent.id));
    EXPECT_TRUE(model.attachments().isEmpty());

    // Without a pending take, the next turn's draft is emptied.
    model.setAttachments({ image(QStringLiteral("b.png")) });
    model.clearTurnAttachments();
    EXPECT_TRUE(model.attachments().isEmpty());
}

TEST_F(NotchComposerTest, ThePlaceholderNamesTheAgent)
{
    // Without an agent's chat on the page, the placeholder uses the app's own name.
    EXPECT_EQ(model.composerPlaceholder(), QStringLiteral("Message Velkin..."));
    show(fixture::agentChat({}, fixture::profile(QStringLiteral("Vuv"))));
    EXPECT_EQ(model.composerPlaceholder(), QStringLiteral("Message Vuv..."));
}

} // namespace
} // namespace velkin
