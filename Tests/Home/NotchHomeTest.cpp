/*
 * Drives the home panel's state on the model alone, without a window: what Escape closes, when a
 * typed character starts text mode, and what opening, closing and resizing set, release or report.
 * Each test calls the model in the order a user's actions would and reads the getters back. What
 * the model reports outwards is caught by filling entries of model.callbacks(), or read from the
 * fixture's fakes and counters. Times are compared with now(), so the expectations rely on a clock
 * that stands still until advance() is called.
 */
#include "NotchStateFixture.h"

namespace velkin {
namespace {

// The shortcuts go before the pending delete. The return value says whether Escape was used: true
// for each overlay closed, false once none is left.
TEST_F(NotchStateTest, EscapeClosesOneOverlayAtATime)
{
    model.toggleShortcuts();
    model.requestDelete(QUuid::createUuid());
    EXPECT_TRUE(model.escapePressed());
    EXPECT_FALSE(model.isShortcutsOpen());
    EXPECT_TRUE(model.pendingDeleteChatID());
    EXPECT_TRUE(model.escapePressed());
    EXPECT_FALSE(model.pendingDeleteChatID());
    EXPECT_FALSE(model.escapePressed());
}

TEST_F(NotchStateTest, EscapeDismissesASuggestionFieldOnlyOnTheSuggestionsPage)
{
    const QUuid agent = show(fixture::agentChat());
    suggestions->replaceBatch(agent, { QStringLiteral("Tidy the inbox") });
    model.openSuggestions();
    model.openSuggestionField(NotchState::SuggestionField::Adjust);
    model.openChat(agent);
    // The field was opened and never dismissed, yet Escape is not used here, because the page in
    // front is a chat.
    EXPECT_FALSE(model.escapePressed());
    model.openSuggestions();
    model.openSuggestionField(NotchState::SuggestionField::Adjust);
    EXPECT_TRUE(model.escapePressed());
    EXPECT_FALSE(model.suggestionField());
}

TEST_F(NotchStateTest, ATypedCharacterStartsTextModeOnlyWhereNothingElseTakesIt)
{
    const QUuid chat = show(fixture::plainChat({ fixture::userMessage(QStringLiteral("hi")) }));
    EXPECT_TRUE(model.acceptsTypedCharacter(false));
    // The argument alone decides here: the same page takes the character with false and refuses it
    // with true.
    EXPECT_FALSE(model.acceptsTypedCharacter(true));
    model.beginRename(chat, NotchState::RenameSite::Row);
    EXPECT_FALSE(model.acceptsTypedCharacter(false));
    model.cancelRename();
    model.requestDelete(chat);
    EXPECT_FALSE(model.acceptsTypedCharacter(false));
    model.cancelDelete();
    model.setMenuOpen(true);
    EXPECT_FALSE(model.acceptsTypedCharacter(false)) << "a row's menu takes the keys";
    model.setMenuOpen(false);
    model.openSettings(SettingsPage::General);
    EXPECT_FALSE(model.acceptsTypedCharacter(false));
    model.openSuggestions();
    EXPECT_FALSE(model.acceptsTypedCharacter(false));
    model.showEmptyState();
    EXPECT_TRUE(model.acceptsTypedCharacter(false));
    model.setStore(nullptr);
    EXPECT_TRUE(model.acceptsTypedCharacter(false)) << "without a store the page counts as empty";
}

TEST_F(NotchStateTest, ClosingThePanelReleasesWhatItHeld)
{
    QList<bool> talks;
    model.callbacks().onTalk = [&](bool pressed) { talks.append(pressed); };
    model.homeWillOpen(now());
    model.talk(true);
    model.setHomeResizeCursorPushed(true);
    model.setHomeResizeStart(HomeResizeStart { { 10, 10 }, { 700, 500 } });
    model.toggleShortcuts();

    // Everything held is released at the start of the close, not at its end: the cursor is popped,
    // the resize forgotten, and the pressed talk key reported as let go, which gives true, then
    // false.
    model.homeWillClose(2, now());
    EXPECT_EQ(cursorPops, 1);
    EXPECT_FALSE(model.homeResizeCursorPushed());
    EXPECT_FALSE(model.homeResizeStart());
    EXPECT_FALSE(model.isShortcutsOpen());
    EXPECT_EQ(model.homeClosingSince(), now());
    EXPECT_EQ(model.homeClosingDisplayID(), 2u);
    EXPECT_EQ(talks, (QList { true, false }));
    EXPECT_EQ(settings->hides, 1);

    advance(120);
    // The end of the close clears just the closing time and display. The unchanged counts show
    // that nothing is released a second time.
    model.homeDidClose();
    EXPECT_EQ(cursorPops, 1);
    EXPECT_EQ(talks.size(), 2);
    EXPECT_FALSE(model.homeClosingSince());
    EXPECT_FALSE(model.homeClosingDisplayID());
}

TEST_F(NotchStateTest, OpeningDuringTheCloseEndsTheCloseAtOnce)
{
    model.homeWillOpen(now());
    model.homeWillClose(1, now());
    advance(50);
    // homeDidClose is never called here, so opening must itself clear the closing marks.
    model.homeWillOpen(now());
    EXPECT_EQ(model.homeOpenedAt(), now());
    EXPECT_FALSE(model.homeClosingSince());
    EXPECT_FALSE(model.homeClosingDisplayID());
}

TEST_F(NotchStateTest, AResizeCommitsItsSizeAndAResetCommitsNone)
{
    QList<std::optional<QSizeF>> committed;
    int refits = 0;
    model.callbacks().onHomeSizeCommitted = [&](const std::optional<QSizeF>& size) { committed.append(size); };
    model.callbacks().onHomeSizeChanged = [&] { ++refits; };

    // Loading takes the size over silently: no commit and no refit, unlike the reset below, which
    // reports an empty size and refits once.
    model.loadHomeSize(QSizeF(900, 640));
    EXPECT_EQ(model.homeSize(), QSizeF(900, 640));
    EXPECT_EQ(refits, 0);
    EXPECT_TRUE(committed.isEmpty());

    model.commitHomeSize(std::nullopt);
    EXPECT_FALSE(model.homeSize());
    EXPECT_EQ(committed, QList<std::optional<QSizeF>> { std::nullopt });
    EXPECT_EQ(refits, 1);
}

TEST_F(NotchStateTest, BindingsComeFromTheSettingsOrAreTheStandardOnes)
{
    const ShortcutBinding doubleShift { ShortcutBinding::DoubleTap { Modifier::Shift } };
    settings->bindings.insert(ShortcutAction::PushToTalk, doubleShift);
    EXPECT_EQ(model.binding(ShortcutAction::PushToTalk), doubleShift);
    model.setSettingsModel(nullptr);
    EXPECT_EQ(model.binding(ShortcutAction::PushToTalk), ShortcutBinding::standard(ShortcutAction::PushToTalk));
}

TEST_F(NotchStateTest, TheChromeShowsOnceTheTourIsOver)
{
    EXPECT_FALSE(model.showsHomeChrome());
    model.setFinishedHomeTour(true);
    EXPECT_TRUE(model.showsHomeChrome());
    // A finished tour is not enough: while a tour runs the chrome stays hidden, though the
    // finished flag is still set.
    model.setHomeTourRunning(true);
    EXPECT_FALSE(model.showsHomeChrome());
}

} // namespace
} // namespace velkin
