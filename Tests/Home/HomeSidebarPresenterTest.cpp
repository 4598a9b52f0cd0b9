/*
 * Calls the sidebar's presenter as its rows, menu and logo would, then checks the model and the
 * chat store for the effect. Chats reach the presenter as id strings, and menu entries as an index
 * into a list built from the chat's archived, pinned and unread flags. The later tests cover the
 * search text, the logo's blinking and the arrival of a new row, with times passed in explicitly.
 */
#include "NotchStateFixture.h"

#include "Home/Chat/HomeSidebarPresenter.h"

#include <QSignalSpy>

namespace velkin {
namespace {

using namespace Qt::StringLiterals;

class HomeSidebarPresenterTest : public NotchStateTest {
protected:
    HomeSidebarPresenterTest() { presenter.setState(&model); }

    static QString text(const QUuid& id) { return id.toString(QUuid::WithoutBraces); }

    HomeSidebarPresenter presenter;
};

// Each action acts on its chat, and a screen reader is told what one did
// where the keyboard meets nothing of it (a pin, a mark); a rename field, a
// row gone or a question tells it already.
TEST_F(HomeSidebarPresenterTest, TheMenuActsOnTheChatItNames)
{
    const QUuid id = show(fixture::plainChat({ fixture::userMessage(QStringLiteral("Hi"), 0) }));
    QSignalSpy noted(&presenter, &HomeSidebarPresenter::noted);
    // Hands over the words told since the last call and clears the spy, so that each check sees
    // only what came after the one before.
    const auto notes = [&] {
        QStringList words;
        for (const QList<QVariant>& note : noted)
            words.append(note.value(0).toString());
        noted.clear();
        return words;
    };
    const auto choose = [&](const QString& label) {
        // Read anew for each choice, because the choice before may have changed the flags. The
        // same flags go to both calls below, so the index means the same entry in both.
        const Chat chat = *store->chat(id);
        const QStringList menu = presenter.menu(chat.archivedAt.has_value(), chat.pinnedAt.has_value(), chat.hasUnread);
        // A missing label leaves only this lambda, before indexOf could pass -1 on; the test
        // itself goes on.
        ASSERT_TRUE(menu.contains(label)) << label.toStdString() << " in " << menu.join(u',').toStdString();
        presenter.chooseFromMenu(
            text(id), chat.archivedAt.has_value(), chat.pinnedAt.has_value(), chat.hasUnread, menu.indexOf(label));
    };

    choose(QStringLiteral("Pin"));
    EXPECT_TRUE(store->chat(id)->pinnedAt);
    EXPECT_EQ(notes(), QStringList { u"Pinned"_s });
    choose(QStringLiteral("Mark as Unread"));
    EXPECT_TRUE(store->chat(id)->hasUnread);
    EXPECT_EQ(notes(), QStringList { u"Marked as unread"_s });
    choose(QStringLiteral("Rename"));
    EXPECT_TRUE(model.isRenaming(id, NotchState::RenameSite::Row));
    // The rename field opens in the row alone, though the header can rename the same chat.
    EXPECT_FALSE(model.isRenaming(id, NotchState::RenameSite::Header));
    choose(QStringLiteral("Archive"));
    EXPECT_TRUE(store->chat(id)->archivedAt);
    // Covers both the rename and the archiving, since the spy was last emptied after the unread
    // mark.
    EXPECT_EQ(notes(), QStringList());
    // An archived chat is offered no pin entry, even when it is pinned, and Archive turns into
    // Unarchive.
    EXPECT_EQ(presenter.menu(true, true, false),
        QStringList({ u"Mark as Unread"_s, u"Rename"_s, u"Unarchive"_s, u"Delete"_s }));
    // Deleting only asks.
    choose(QStringLiteral("Delete"));
    EXPECT_TRUE(store->chat(id));
    EXPECT_EQ(model.pendingDeleteChatID(), id);

    // A stale index or a broken id does nothing: the page stays on the chat
    // being read.
    presenter.chooseFromMenu(text(id), true, false, false, 9);
    // Index 0 is a real entry here, so only the broken id can stop the action.
    presenter.chooseFromMenu(QStringLiteral("not an id"), false, false, false, 0);
    EXPECT_TRUE(store->chat(id));
    // Takes back the question that Delete left open before the broken ids are tried on an open
    // chat.
    model.cancelDelete();
    model.openChat(id);
    ASSERT_EQ(model.page().chatID(), id);
    for (const QString& broken : { QStringLiteral("not an id"), QString() }) {
        presenter.openChat(broken, QStringLiteral("Hi"));
        presenter.hoverChat(broken, true);
        EXPECT_EQ(model.page().chatID(), id) << broken.toStdString();
        EXPECT_EQ(model.hoveredChatID(), std::nullopt) << broken.toStdString();
    }
    EXPECT_EQ(notes(), QStringList()) << "a chat that did not open is told of";
}

TEST_F(HomeSidebarPresenterTest, LeavingARowKeepsTheRowThePointerAlreadyEntered)
{
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    presenter.hoverChat(text(a), true);
    presenter.hoverChat(text(b), true);
    // The pointer's entry into b arrives before its leaving of a. Leaving clears the hover only if
    // the row left is still the hovered one, so b stays.
    presenter.hoverChat(text(a), false);
    EXPECT_EQ(model.hoveredChatID(), b);
    presenter.hoverChat(text(b), false);
    EXPECT_EQ(model.hoveredChatID(), std::nullopt);
}

TEST_F(HomeSidebarPresenterTest, DuringTheTourOnlyTheLogoStartsANewChat)
{
    show(fixture::plainChat({ fixture::userMessage(QStringLiteral("Hi"), 0) }));
    model.setHomeTourRunning(true);
    presenter.newChatClicked();
    // The page still has its chat: the button did nothing during the tour.
    EXPECT_TRUE(model.page().chatID());
    presenter.logoClicked();
    EXPECT_FALSE(model.page().chatID());
}

TEST_F(HomeSidebarPresenterTest, GoingToAChatTheSearchHidesClearsTheSearch)
{
    Chat apples = fixture::plainChat({ fixture::userMessage(QStringLiteral("apples"), 0) });
    apples.customTitle = QStringLiteral("Apples");
    const Chat pears = fixture::plainChat({ fixture::userMessage(QStringLiteral("pears"), 0) });
    load({ apples, pears });
    model.openChat(apples.id);
    model.setSearchText(QStringLiteral("apples"));
    // The search for "apples" shows this chat, so opening it keeps the text. Pears does not match,
    // and opening it empties the search.
    model.openChat(apples.id);
    EXPECT_EQ(model.searchText(), QStringLiteral("apples"));
    model.openChat(pears.id);
    EXPECT_EQ(model.searchText(), QString());
}

TEST_F(HomeSidebarPresenterTest, TheLogoBlinksTheSamePatternAfterEveryOpening)
{
    // Samples 30 seconds from now in steps of 100 ms and lists the steps at which the logo is
    // flat.
    const auto blinks = [&] {
        QList<int> closed;
        for (int tenth = 0; tenth < 300; ++tenth)
            if (presenter.isLogoFlat(now().addMSecs(tenth * 100)))
                closed.append(tenth);
        return closed;
    };
    model.homeWillOpen(now());
    const QList<int> first = blinks();
    // Not a whole number of 100 ms steps, so a pattern counted from anything but the opening would
    // be likely to fall on other steps.
    advance(12'345);
    model.homeWillOpen(now());
    // Two empty lists would be equal too, so the first must hold a blink for the comparison to
    // mean anything.
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(blinks(), first);
}

TEST_F(HomeSidebarPresenterTest, ANewRowSettlesFromAboveAndFaint)
{
    const QDateTime created = now();
    // The first argument is when the row was made, the second the moment drawn. At age zero the
    // row is at 0.3 opacity and 3 above its place.
    EXPECT_DOUBLE_EQ(presenter.arrivalOpacity(created, created), 0.3);
    EXPECT_DOUBLE_EQ(presenter.arrivalOffset(created, created), -3);
    // Made in the future: held at the start.
    EXPECT_DOUBLE_EQ(presenter.arrivalOpacity(created.addSecs(5), created), 0.3);
    // At the end that the presenter itself names, the row must be fully opaque and exactly in
    // place, or it would jump when the animation stops.
    EXPECT_DOUBLE_EQ(presenter.arrivalOpacity(created, presenter.arrivalEnds(created)), 1);
    EXPECT_DOUBLE_EQ(presenter.arrivalOffset(created, presenter.arrivalEnds(created)), 0);
}

} // namespace
} // namespace velkin
