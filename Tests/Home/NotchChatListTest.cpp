#include "NotchStateFixture.h"

namespace velkin {
namespace {

using Site = NotchState::RenameSite;

TEST_F(NotchStateTest, OpeningAChatResetsThePanelsTransientViewsAndNothingElse)
{
    const QUuid chat = show(fixture::agentChat());
    // These four calls put every view that opening a chat resets into its other state, so each
    // reset has something to announce.
    model.enterTextMode({}, now());
    model.toggleShortcuts();
    model.openProfile();
    model.setSidePanelExpanded(true);
    model.setSearchText(QStringLiteral("kept"));
    QSignalSpy composer(&model, &NotchState::composerModeChanged);
    QSignalSpy popover(&model, &NotchState::isShortcutsOpenChanged);
    QSignalSpy profile(&model, &NotchState::isWozzleProfileOpenChanged);
    QSignalSpy panel(&model, &NotchState::isSidePanelExpandedChanged);
    // The look editor is never opened here, so its spy checks that closing what is already closed
    // sends no signal.
    QSignalSpy lookEditor(&model, &NotchState::isLookEditorOpenChanged);

    model.openChat(chat);
    EXPECT_EQ(model.composerMode(), NotchState::ComposerMode::Voice);
    // The sum stands for one signal from each of the four spies.
    EXPECT_EQ(composer.count() + popover.count() + profile.count() + panel.count(), 4);
    EXPECT_EQ(lookEditor.count(), 0);
    EXPECT_EQ(model.searchText(), QStringLiteral("kept"));

    // Again, with everything already reset: nothing to announce.
    model.openChat(chat);
    EXPECT_EQ(composer.count() + popover.count() + profile.count() + panel.count(), 4);

    // Without a store the chat cannot be opened, yet the profile must still close and the page
    // falls back to the empty one.
    model.setStore(nullptr);
    model.openProfile();
    model.openChat(chat);
    EXPECT_FALSE(model.isWozzleProfileOpen());
    EXPECT_EQ(model.page(), HomePage::empty());
}

TEST_F(NotchStateTest, ARenameBelongsToOneChatAndOneSite)
{
    const QUuid plain = show(fixture::plainChat({ fixture::userMessage(QStringLiteral("Trip plans")) }));
    model.beginRename(plain, Site::Row);
    // Starting at another site moves the rename there. Only one is in progress at a time, so the
    // row stops editing.
    model.beginRename(plain, Site::Header);
    EXPECT_FALSE(model.isRenaming(plain, Site::Row));
    EXPECT_TRUE(model.isRenaming(plain, Site::Header));

    // The name is trimmed and inner runs of whitespace, line breaks included, become one space: "
    // Summer \n trip " is stored as "Summer trip".
    model.commitRename(QStringLiteral("  Summer \n trip "));
    EXPECT_FALSE(model.renamingChatID());
    EXPECT_EQ(store->chat(plain)->customTitle, QStringLiteral("Summer trip"));
    EXPECT_EQ(model.renameSite(), Site::Header) << "the site stays after a commit";

    model.beginRename(plain, Site::Row);
    model.commitRename(QStringLiteral(" \t"));
    EXPECT_FALSE(store->chat(plain)->customTitle) << "a blank name brings the derived title back";

    const QUuid agent = show(fixture::agentChat({}, fixture::profile(QStringLiteral("Vuv"))));
    model.beginRename(agent, Site::Header);
    // An agent has no derived title to fall back on, so a blank name leaves "Vuv" in place. The
    // rename ends all the same.
    model.commitRename(QStringLiteral("   "));
    EXPECT_EQ(store->chat(agent)->wozzle->name, QStringLiteral("Vuv"));
    EXPECT_FALSE(model.renamingChatID());

    // No rename is in progress any more, so this name must not land on the chat renamed last.
    model.commitRename(QStringLiteral("Nobody"));
    EXPECT_EQ(store->chat(agent)->wozzle->name, QStringLiteral("Vuv"));
}

TEST_F(NotchStateTest, ArchivingTheChatOfTheRunningTurnCancelsTheTurnFirst)
{
    QList<QUuid> archived;
    model.callbacks().onArchived = [&](const QUuid& id) { archived.append(id); };
    const QUuid chat = show(fixture::plainChat({ fixture::userMessage(QStringLiteral("hi")) }));
    // Puts a running turn into the chat, which is what gives the archiving something to cancel.
    store->appendUser(QStringLiteral("go on"), ChatTurnTarget::chat(chat));
    model.archiveChat(chat);
    EXPECT_EQ(submitter->cancels, 1);
    EXPECT_TRUE(store->chat(chat)->archivedAt);
    EXPECT_EQ(model.page(), HomePage::empty());
    EXPECT_EQ(archived, QList { chat });

    model.setStore(nullptr);
    // The callback is sent a second time for the same chat, so a receiver must cope with an id it
    // has already seen.
    model.archiveChat(chat);
    EXPECT_EQ(archived.size(), 2) << "told without a store too";
}

TEST_F(NotchStateTest, DeletingAnAgentStopsItFirstAndAsksAboutItsFolder)
{
    QList<QUuid> deleted;
    model.callbacks().onDeleted = [&](const QUuid& id) { deleted.append(id); };
    // Nothing has been requested yet, so confirming must delete nothing.
    model.confirmDelete();
    EXPECT_TRUE(deleted.isEmpty());

    WozzleProfile agent = fixture::profile(QStringLiteral("Vuv"));
    // The folder path is what adds the second sentence to the question below.
    agent.folderPath = QStringLiteral("/home/ada/Velkin/vuv");
    // The run is still working, so the deletion has something to stop.
    const QUuid chat = show(fixture::agentChat({ fixture::runMessage(WozzleWork::State::Working) }, agent));
    model.setDraft(QStringLiteral("unsent"));
    model.requestDelete(chat);
    EXPECT_EQ(model.deleteQuestion(), QStringLiteral("Delete Vuv? Its files stay in /home/ada/Velkin/vuv."));

    model.confirmDelete();
    EXPECT_EQ(dispatcher->stops, QList { chat });
    EXPECT_FALSE(store->chat(chat));
    // The draft is stored under the chat's key and has to go with the chat, or it would stay
    // behind for an id that no longer exists.
    EXPECT_FALSE(model.drafts().contains(DraftKey::chat(chat)));
    EXPECT_EQ(model.page(), HomePage::empty());
    EXPECT_EQ(deleted, QList { chat });

    model.requestDelete(chat);
    EXPECT_EQ(model.deleteQuestion(), QStringLiteral("Delete this chat?")) << "a chat the store no longer has";
}

TEST_F(NotchStateTest, ASearchThatHidesTheOpenChatIsCleared)
{
    Chat archived = fixture::plainChat({ fixture::userMessage(QStringLiteral("Old receipts")) });
    archived.archivedAt = fixture::at(0);
    show(archived);
    // "receipts" matches the message in the open chat, so the search hides nothing and stays.
    // "holiday" does not match it and is cleared.
    model.setSearchText(QStringLiteral("receipts"));
    model.clearSearchIfHidingPage();
    EXPECT_EQ(model.searchText(), QStringLiteral("receipts"));
    model.setSearchText(QStringLiteral("holiday"));
    model.clearSearchIfHidingPage();
    EXPECT_TRUE(model.searchText().isEmpty());

    model.setSearchText(QStringLiteral("holiday"));
    model.showEmptyState();
    model.clearSearchIfHidingPage();
    EXPECT_EQ(model.searchText(), QStringLiteral("holiday")) << "only a chat page is hidden";
}

} // namespace
} // namespace velkin
