/*
 * Checks how the notch model enters and leaves its settings page, then its initial values, the
 * account card's texts and the mood of an agent's face. The settings tests look at both sides: the
 * page the model reports, and what the fake settings object recorded about pages, hides and
 * highlights. Entering the settings remembers the page shown before, and leaving them returns
 * there.
 */
#include "NotchStateFixture.h"

namespace velkin {
namespace {

TEST_F(NotchStateTest, LeavingTheSettingsReturnsToThePageTheyWereOpenedFrom)
{
    const QUuid first = show(fixture::plainChat());
    // Text mode comes first so that opening the settings has a composer mode to change. The second
    // opening finds voice mode already set and emits nothing.
    model.enterTextMode({}, now());
    QSignalSpy composer(&model, &NotchState::composerModeChanged);
    model.openSettings(SettingsPage::Voice);
    EXPECT_EQ(composer.count(), 1);
    model.openSettings(SettingsPage::Shortcuts);
    EXPECT_EQ(composer.count(), 1) << "already the talk pill";
    EXPECT_EQ(settings->page, SettingsPage::Shortcuts);
    EXPECT_TRUE(model.showsSettings());

    model.leaveSettings();
    EXPECT_EQ(model.page(), HomePage::chat(first));
    EXPECT_EQ(settings->hides, 1);

    // From another chat, leaving goes back to where the settings were last
    // entered.
    show(fixture::plainChat());
    model.leaveSettings();
    EXPECT_EQ(model.page(), HomePage::chat(first));
}

TEST_F(NotchStateTest, LeavingSettingsNeverEnteredShowsTheEmptyPage)
{
    // A chat is in view, but no page was remembered on entering, so leaving falls back to the
    // empty page and not to this chat.
    show(fixture::plainChat());
    model.leaveSettings();
    EXPECT_EQ(model.page(), HomePage::empty());
}

TEST_F(NotchStateTest, TheSettingsBackButtonLeavesThem)
{
    const QUuid chat = show(fixture::plainChat());
    model.openSettings(SettingsPage::General);
    // The model puts this callback into the settings object. It is checked first because the next
    // line calls it as the view's button would.
    ASSERT_TRUE(settings->back);
    settings->back();
    EXPECT_EQ(model.page(), HomePage::chat(chat));
}

TEST_F(NotchStateTest, TheSettingsFlagEntersAsTheyWereAndLeavesOnlyWhenShown)
{
    const QUuid chat = show(fixture::plainChat());
    model.toggleShortcuts();
    // Unlike openSettings, the flag closes nothing that is open and hands the settings no page to
    // turn to.
    model.setShowsSettings(true);
    EXPECT_TRUE(model.isShortcutsOpen());
    EXPECT_FALSE(settings->page) << "the settings model keeps its page";
    model.setShowsSettings(false);
    EXPECT_EQ(model.page(), HomePage::chat(chat));
    // The settings were already left, so a second false does nothing and the count of hides stays
    // at 1.
    model.setShowsSettings(false);
    EXPECT_EQ(settings->hides, 1);

    // Without a store the flag cannot bring up the settings page.
    model.setStore(nullptr);
    model.setShowsSettings(true);
    EXPECT_FALSE(model.showsSettings());
}

TEST_F(NotchStateTest, ShowingASettingRingsItOnItsPageEachTime)
{
    model.showSetting(SettingID::Microphone);
    model.showSetting(SettingID::Microphone);
    EXPECT_EQ(settings->page, SettingsPage::Microphone);
    // The same setting asked for twice is passed on twice, so its ring can play again.
    EXPECT_EQ(settings->highlights, (QList { SettingID::Microphone, SettingID::Microphone }));
    EXPECT_TRUE(model.showsSettings());
}

TEST_F(NotchStateTest, TheSettingsClaimEscapeOnlyWhileTheyRecord)
{
    EXPECT_FALSE(model.isRecordingShortcut());
    settings->claims = true;
    EXPECT_TRUE(model.isRecordingShortcut());
    // With no settings object there is nobody to claim the key, so the answer is false although
    // the fake still claims it.
    model.setSettingsModel(nullptr);
    EXPECT_FALSE(model.isRecordingShortcut());
}

TEST_F(NotchStateTest, TheFrameStartsFromItsInitialValues)
{
    // The fixture's own model already has a store and services, so the initial values need a
    // separate one.
    NotchState fresh { { clock, clock, {} } };
    EXPECT_EQ(fresh.colorHex(), QStringLiteral("#3380FF"));
    EXPECT_EQ(fresh.resultsShown(), 10);
    EXPECT_TRUE(fresh.helloPhase().isClosed());
    EXPECT_TRUE(fresh.noticePhase().isClosed());
    EXPECT_TRUE(fresh.textBox().isClosed());
    EXPECT_EQ(fresh.activity(), BuddyMode::followingCursor());
    EXPECT_EQ(fresh.composerMode(), NotchState::ComposerMode::Voice);
    EXPECT_EQ(fresh.renameSite(), NotchState::RenameSite::Row);
    EXPECT_EQ(fresh.alwaysOn(), NotchState::AlwaysOnPill::Off);
    EXPECT_EQ(fresh.buddyStyle(), BuddyStyle::DreamyCloud);
    EXPECT_FALSE(fresh.store());
    EXPECT_EQ(fresh.page(), HomePage::empty());
    EXPECT_FALSE(fresh.pillStyle());
}

TEST_F(NotchStateTest, TheAccountCardFallsBackToTheNameAndThenToVelkin)
{
    EXPECT_EQ(model.accountLabel(), QStringLiteral("Velkin"));
    EXPECT_EQ(model.accountMonogram(), QStringLiteral("V"));
    // A name of only a space and a tab counts as blank. The label then falls back to the address,
    // and the monogram is its first letter in upper case.
    model.setAccount(Account { QStringLiteral("ada@example.org"), QStringLiteral(" \t") });
    EXPECT_EQ(model.accountLabel(), QStringLiteral("ada@example.org"));
    EXPECT_EQ(model.accountMonogram(), QStringLiteral("A"));
}

TEST_F(NotchStateTest, AnAgentFaceListensWhileItsChatIsTalkedTo)
{
    const Chat plain = fixture::plainChat();
    EXPECT_EQ(model.mood(plain), WozzleMood::Idle);
    const QUuid agent = show(fixture::agentChat());
    model.setActivity(BuddyMode::listening());
    EXPECT_EQ(model.mood(*store->chat(agent)), WozzleMood::Listening);
    // The mode is still listening here, so this shows that speaking wins over it.
    model.setSpeakingWozzleChatID(agent);
    EXPECT_EQ(model.mood(*store->chat(agent)), WozzleMood::Talking);
}

} // namespace
} // namespace velkin
