/*
 * Covers the peek, the small view that opens on one display's notch: when it may open, what closes
 * it, which rows it offers and where a click in it leads. The fixture class records two callbacks
 * in order, peek changes and requests to expand home, so a test can check the sequence as well as
 * the final state. In both lists an empty entry has a meaning: the peek closed, or home was asked
 * for without naming a display.
 */
#include "NotchStateFixture.h"

namespace velkin {
namespace {

class NotchPeekTest : public NotchStateTest {
protected:
    NotchPeekTest()
    {
        model.callbacks().onPeekChanged = [this](const std::optional<quint32>& displayID) { peeks.append(displayID); };
        model.callbacks().onExpandRequested = [this](const std::optional<quint32>& displayID) {
            expansions.append(displayID);
        };
    }

    QList<std::optional<quint32>> peeks;
    QList<std::optional<quint32>> expansions;
};

TEST_F(NotchPeekTest, ThePeekOpensOnceAndMovesWithoutClosing)
{
    model.showPeek(1);
    model.showPeek(1);
    model.setHoveredPeekRow(PeekRow::apps());
    // Moving to another display is reported as 2 straight after 1, with no empty entry between
    // them, and the hovered row is kept.
    model.showPeek(2);
    EXPECT_EQ(peeks, (QList<std::optional<quint32>> { 1u, 2u }));
    EXPECT_EQ(model.hoveredPeekRow(), PeekRow::apps());
}

TEST_F(NotchPeekTest, HidingClearsTheHoverAndPopsThePushedCursorOnce)
{
    // Hiding when no peek is open reports nothing.
    model.hidePeek();
    EXPECT_TRUE(peeks.isEmpty());

    model.showPeek(1);
    model.setHoveredPeekFile(QStringLiteral("report.pdf"));
    model.setPeekCursorPushed(true);
    model.hidePeek();
    // The second call finds the peek closed and the cursor flag cleared, so there is neither
    // another pop nor another empty entry.
    model.hidePeek();
    EXPECT_EQ(cursorPops, 1);
    EXPECT_FALSE(model.hoveredPeekFile());
    EXPECT_FALSE(model.peekCursorPushed());
    EXPECT_EQ(peeks, (QList<std::optional<quint32>> { 1u, std::nullopt }));
}

TEST_F(NotchPeekTest, WhatTheCompanionAndDictationDoCloseThePeek)
{
    model.showPeek(1);
    model.setActivity(BuddyMode::listening());
    EXPECT_FALSE(model.peekDisplayID());
    // Back to idle before the peek is shown again, so that the next steps start from an open peek.
    model.setActivity(BuddyMode::followingCursor());
    model.showPeek(1);
    model.setAlwaysOn(NotchState::AlwaysOnPill::Waiting);
    EXPECT_EQ(model.peekDisplayID(), 1u) << "always-on leaves it open";
    model.setDictation(DictationPill { DictationPill::Dictating {} });
    EXPECT_FALSE(model.peekDisplayID());
}

TEST_F(NotchPeekTest, APeekOpensOnlyOnAnIdleNotch)
{
    EXPECT_TRUE(model.canPeek(1));
    model.setAlwaysOn(NotchState::AlwaysOnPill::Hearing);
    EXPECT_TRUE(model.canPeek(1));

    model.setExpanded(true);
    EXPECT_FALSE(model.canPeek(2)) << "the panel open on any display";
    model.setExpanded(false);
    model.openTextBox(1, now());
    model.closeTextBox(now());
    EXPECT_FALSE(model.canPeek(2)) << "the text box closing";
    // Gets past the close of the text box. Without this it could still be what refuses the peek in
    // the checks below.
    advance(170);
    model.setActivity(BuddyMode::acting(QStringLiteral("Mail")));
    EXPECT_FALSE(model.canPeek(1));
    model.setActivity(BuddyMode::followingCursor());
    model.setDictation(DictationPill { DictationPill::Note { QStringLiteral("Copied") } });
    EXPECT_FALSE(model.canPeek(1));
    model.setDictation(std::nullopt);
    model.setDropTarget(true);
    EXPECT_FALSE(model.canPeek(1));
    model.setDropTarget(false);

    // What sits under one display's notch keeps the peek off that one only.
    model.setIntroBar(IntroBar { 1, QStringLiteral("#3380FF"), now() });
    EXPECT_FALSE(model.canPeek(1));
    EXPECT_TRUE(model.canPeek(2));
    model.setIntroBar(std::nullopt);
    model.showMorningHello(MorningHello {}, 1, now());
    EXPECT_FALSE(model.canPeek(1));
    EXPECT_TRUE(model.canPeek(2));
    model.hideMorningHello(false, now());
    // Asserted because the call can turn a notice down, and the two checks below mean something
    // only if it is showing.
    ASSERT_TRUE(model.showNotice(NotchNotice::muted(), 1, now()));
    EXPECT_FALSE(model.canPeek(1));
    EXPECT_TRUE(model.canPeek(2));
}

TEST_F(NotchPeekTest, AClickOpensItsTargetAndAsksForTheHomeOnThePeeksDisplay)
{
    const Chat agent = fixture::agentChat();
    load({ agent });
    model.openFromPeek(PeekTarget::home());
    EXPECT_EQ(expansions, QList<std::optional<quint32>> { std::nullopt }) << "no peek was open";

    model.showPeek(2);
    model.openFromPeek(PeekTarget::apps());
    EXPECT_EQ(model.page(), HomePage::settings());
    EXPECT_EQ(settings->page, SettingsPage::Integrations);
    // The peek is closed, yet the request still names display 2, so the display has to be read
    // before the peek is hidden.
    EXPECT_FALSE(model.peekDisplayID());
    EXPECT_EQ(expansions.constLast(), 2u);

    model.showPeek(1);
    model.openFromPeek(PeekTarget::chat(agent.id));
    EXPECT_EQ(model.page(), HomePage::chat(agent.id));
    EXPECT_EQ(expansions.constLast(), 1u);
}

TEST_F(NotchPeekTest, TheRowsFollowTheSidebarsSuggestionsRow)
{
    const Chat agent = fixture::agentChat();
    load({ agent });
    EXPECT_EQ(model.peekRows(), (QList { PeekRow::chat(agent.id), PeekRow::apps() }));
    // The suggestions row appears once a batch exists, and goes ahead of the chats; the apps row
    // stays last.
    suggestions->replaceBatch(agent.id, { QStringLiteral("Tidy up") });
    EXPECT_EQ(model.peekRows(), (QList { PeekRow::suggestions(), PeekRow::chat(agent.id), PeekRow::apps() }));
}

TEST_F(NotchPeekTest, AFileThatCannotBeOpenedLeavesThePeekOpen)
{
    const Chat plain = fixture::plainChat();
    load({ plain });
    model.showPeek(1);
    QList<QUrl> opened;
    model.callbacks().onOpenFile = [&](const QUrl& url) { opened.append(url); };
    // First a file that cannot be opened from a known chat, then the same file for a chat id the
    // store does not hold. Neither may reach onOpenFile or close the peek.
    model.openPeekFile(WozzleFile(QStringLiteral("report.pdf")), plain.id);
    model.openPeekFile(WozzleFile(QStringLiteral("report.pdf")), QUuid::createUuid());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(model.peekDisplayID(), 1u);
}

} // namespace
} // namespace velkin
