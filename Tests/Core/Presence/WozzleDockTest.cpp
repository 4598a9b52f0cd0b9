#include "Core/Presence/WozzleDock.h"

#include "Core/Wozzles/WozzleChatFixture.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace Qt::StringLiterals;
using State = WozzleWork::State;

// A dock of three agents on a 1440 x 875 screen, logging every callback.
struct DockFixture {
    WozzleDock dock;
    QList<Chat> chats { fixture::agentChat(), fixture::agentChat({ fixture::runMessage(State::Done, u"Found it"_s) }),
        fixture::agentChat() };
    QStringList calls;
    int changes = 0;
    QDateTime now = fixture::at(0);

    DockFixture()
    {
        dock.setVisibleFrame(QRectF(0, 0, 1440, 875));
        dock.update(chats);
        dock.changed = [this] { ++changes; };
        auto log = [this](QString name) { return [this, name](const QUuid& id) { calls << name + u' ' + label(id); }; };
        dock.callbacks = {
            .showMe = log(u"showMe"_s),
            .send = [this](const QString& text, const QUuid& id) { calls << u"send "_s + label(id) + u' ' + text; },
            .dismiss = log(u"dismiss"_s),
            .layoutChange = [this] { calls << u"layoutChange"_s; },
            .mic = log(u"mic"_s),
            .escape = log(u"escape"_s),
            .listeningCardGone = log(u"listeningCardGone"_s),
            .keyboardDone = [this] { calls << u"keyboardDone"_s; },
        };
    }

    QUuid id(int index) const { return chats[index].id; }
    QString label(const QUuid& id) const
    {
        for (int i = 0; i < chats.size(); ++i)
            if (chats[i].id == id)
                return QString(QChar(char16_t(u'A' + i)));
        return u"?"_s;
    }
    QString shown() const
    {
        const std::optional<QUuid> shownID = dock.shownChatID();
        return shownID ? label(*shownID) : QString();
    }
    // Steps the pointer 50 ms on; `face` -1 is empty screen.
    void point(int face, bool isOverCard = false)
    {
        const QPointF at = face < 0 ? QPointF(100, 100) : dock.layout().faceCentre(face);
        dock.pointerMoved(at, isOverCard, now);
        now = now.addMSecs(50);
    }
};

TEST(WozzleDockTest, TheCardFollowsTheFacesAndLingersAfterThePointerLeaves)
{
    DockFixture f;
    f.point(0);
    EXPECT_EQ(f.shown(), u"A"_s);
    f.dock.toggleHistory();
    f.point(1);
    EXPECT_EQ(f.shown(), u"B"_s);
    EXPECT_FALSE(f.dock.isHistoryOpen());

    // Off face and card: kept for 0.3 s from the first step outside.
    for (int step = 0; step < 6; ++step)
        f.point(-1);
    EXPECT_EQ(f.shown(), u"B"_s);
    f.point(-1);
    EXPECT_EQ(f.shown(), QString());

    // Over the card the face under it is not hit and the card stays.
    f.point(0);
    for (int step = 0; step < 20; ++step)
        f.point(-1, true);
    f.point(1, true);
    EXPECT_EQ(f.shown(), u"A"_s);

    // A pointer resting away from the dock writes nothing.
    f.dock.showMe(f.id(0));
    const int changes = f.changes;
    for (int step = 0; step < 20; ++step)
        f.point(-1);
    EXPECT_EQ(f.changes, changes);
}

TEST(WozzleDockTest, NoCardOpensOnAnArrivingFaceThePillOrAFoldedColumn)
{
    DockFixture f;
    f.dock.setArriving(f.id(1), true);
    f.point(1);
    EXPECT_EQ(f.shown(), QString());
    f.dock.setArriving(f.id(1), false);
    f.dock.pointerMoved(f.dock.layout().pillCentre(), false, f.now);
    EXPECT_EQ(f.shown(), QString());
    f.dock.togglePill();
    EXPECT_TRUE(f.dock.isCollapsed());
    f.point(0);
    EXPECT_EQ(f.shown(), QString());
    EXPECT_EQ(f.calls, QStringList { u"layoutChange"_s });
}

// A screen reader's press opens a face's card as the pointer would; with
// the pointer away it stays open until the pointer has been on its face and
// left, or until Escape closes it (another agent's Escape does not). Nothing
// opens for an unknown or arriving face, in a folded column or a locked dock.
TEST(WozzleDockTest, APressedCardStaysOpenUntilThePointerHasComeAndGoneOrItIsClosed)
{
    DockFixture f;
    f.dock.openCard(f.id(1));
    EXPECT_EQ(f.shown(), u"B"_s);
    for (int step = 0; step < 20; ++step)
        f.point(-1);
    EXPECT_EQ(f.shown(), u"B"_s);
    f.point(1);
    for (int step = 0; step < 7; ++step)
        f.point(-1);
    EXPECT_EQ(f.shown(), QString());
    f.dock.openCard(f.id(1));
    f.dock.closeCard(f.id(0));
    EXPECT_EQ(f.shown(), u"B"_s);
    f.dock.closeCard(f.id(1));
    EXPECT_EQ(f.shown(), QString());

    f.dock.openCard(QUuid::createUuid());
    f.dock.setArriving(f.id(2), true);
    f.dock.openCard(f.id(2));
    EXPECT_EQ(f.shown(), QString());
    f.dock.togglePill();
    f.dock.openCard(f.id(0));
    EXPECT_EQ(f.shown(), QString());
    f.dock.togglePill();
    f.dock.setLocked(true);
    f.dock.openCard(f.id(0));
    EXPECT_EQ(f.shown(), QString());
}

TEST(WozzleDockTest, TheListeningCardComesFirstThenTheTypedCardThenTheHoveredOne)
{
    DockFixture f;
    f.dock.typing(u"hi"_s, f.id(0));
    f.point(1);
    EXPECT_EQ(f.shown(), u"A"_s);
    f.dock.setListeningChatID(f.id(2));
    EXPECT_EQ(f.shown(), u"C"_s);
    EXPECT_TRUE(f.dock.cardLook().isListening);
    // The listening card draws its own wave; its face keeps its mood.
    EXPECT_NE(f.dock.mood(f.chats[2], f.now), WozzleMood::Listening);
    f.dock.setListeningChatID(std::nullopt);
    EXPECT_EQ(f.dock.cardLook().draft, u"hi"_s);
    EXPECT_TRUE(f.dock.sendDraft(f.id(0)));
    EXPECT_EQ(f.shown(), u"B"_s);
}

TEST(WozzleDockTest, SendingADraftTrimsItAndDropsABlankOne)
{
    struct Case {
        QString draft;
        bool sent;
        QStringList calls;
    };
    const QList<Case> cases {
        { u"  \n \t"_s, false, { u"keyboardDone"_s } },
        { u"  word\n"_s, true, { u"keyboardDone"_s, u"send A word"_s } },
    };
    for (const Case& c : cases) {
        DockFixture f;
        f.dock.typing(c.draft, f.id(0));
        EXPECT_EQ(f.dock.sendDraft(f.id(0)), c.sent) << c.draft.toStdString();
        EXPECT_EQ(f.calls, c.calls) << c.draft.toStdString();
        EXPECT_FALSE(f.dock.drafts().contains(f.id(0)));
        EXPECT_EQ(f.shown(), QString()) << "the card closes with its draft sent or dropped";
    }
}

TEST(WozzleDockTest, EscapeDiscardsTheDraftWhileDismissAndShowMeKeepIt)
{
    DockFixture f;
    f.dock.typing(u"keep"_s, f.id(0));
    f.dock.dismiss(f.id(0));
    f.dock.typing(u"keep too"_s, f.id(1));
    f.dock.showMe(f.id(1));
    EXPECT_EQ(f.shown(), QString());
    f.point(1);
    EXPECT_EQ(f.dock.cardLook().draft, u"keep too"_s);
    f.dock.escape(f.id(0));
    EXPECT_TRUE(f.dock.drafts().keys() == QList { f.id(1) });
    EXPECT_EQ(f.calls, (QStringList { u"dismiss A"_s, u"showMe B"_s, u"keyboardDone"_s, u"escape A"_s }));
}

TEST(WozzleDockTest, NewFacesDropWhatNoLongerFits)
{
    DockFixture f;
    f.dock.togglePill();
    f.dock.typing(u"draft"_s, f.id(0));
    f.dock.setListeningChatID(f.id(1));
    f.dock.update({ f.chats[2] });
    EXPECT_FALSE(f.dock.isCollapsed());
    // The follow-up machinery clears the listening card, not the dock.
    EXPECT_EQ(f.dock.listeningChatID(), f.id(1));
    EXPECT_EQ(f.dock.shownCard(), std::nullopt);
    EXPECT_EQ(f.dock.shownIndex(), std::nullopt);
    EXPECT_EQ(f.calls.last(), u"listeningCardGone B"_s);
    EXPECT_EQ(f.dock.slotCenter(f.id(0)), std::nullopt);
    EXPECT_EQ(f.dock.slotCenter(f.id(2)), f.dock.layout().faceCentre(0));

    // The card typed into went with its face: back in the dock, it stays shut.
    f.dock.setListeningChatID(std::nullopt);
    f.dock.update({ f.chats[0], f.chats[2] });
    EXPECT_EQ(f.shown(), QString());
}

TEST(WozzleDockTest, LockingClosesTheCardButKeepsDraftsAndTheListeningCard)
{
    DockFixture f;
    f.point(0);
    f.dock.toggleHistory();
    f.dock.typing(u"draft"_s, f.id(0));
    f.dock.setLocked(true);
    EXPECT_EQ(f.shown(), QString());
    EXPECT_FALSE(f.dock.isHistoryOpen());
    EXPECT_EQ(f.dock.drafts().value(f.id(0)), u"draft"_s);

    f.point(1);
    f.dock.togglePill();
    EXPECT_EQ(f.shown(), QString());
    EXPECT_FALSE(f.dock.isCollapsed());

    f.dock.setListeningChatID(f.id(2));
    f.dock.setLocked(true);
    EXPECT_EQ(f.shown(), u"C"_s);
}

TEST(WozzleDockTest, OnlyAFinishedShownCardTakesAFollowUp)
{
    DockFixture f;
    EXPECT_EQ(f.dock.cardLook(), WozzleDock::CardLook());
    EXPECT_EQ(f.dock.followUpTarget(), std::nullopt);
    f.point(0);
    EXPECT_EQ(f.dock.followUpTarget(), std::nullopt);
    f.point(1);
    EXPECT_EQ(f.dock.followUpTarget(), f.id(1));
    EXPECT_EQ(f.dock.cardLook().history.size(), 1);
}

} // namespace
} // namespace velkin
