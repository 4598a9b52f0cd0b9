/*
 * Checks the rows of the chat list and the exact signals that announce their changes. Tests act on
 * the store or on the window's model, then compare two views of the result: `shown()`, a short
 * text for each row, and `seen->take()`, the signals recorded since the last take. Both matter,
 * because a view that follows the signals goes wrong if they do not add up to the rows. Qt's model
 * tester runs beside most tests, and one test reads the roles from a QML delegate.
 */
#include "Home/Chat/ChatListModel.h"

#include "TestSupport/ModelSignals.h"
#include "NotchStateFixture.h"

#include "TestSupport/ViewChecks.h"

#include <QAbstractItemModelTester>
#include <QQmlEngine>
#include <QQuickItem>

namespace velkin {
namespace {

using Kind = ChatListItem::Kind;

// Three plain chats, newest first: "alpha", "beta", "gamma".
class ChatListModelTest : public NotchStateTest {
protected:
    // The chats are loaded out of order on purpose: their times 100, 300 and 200 come out as
    // alpha, beta, gamma, and the ids are read back in that order. UTC keeps the time labels the
    // same on any machine. The recorder is made last, so the first rows are not among its signals.
    ChatListModelTest()
    {
        // New messages come after the chats' own.
        advance(3600 * 1000);
        load({ chat(QStringLiteral("gamma"), 100), chat(QStringLiteral("alpha"), 300),
            chat(QStringLiteral("beta"), 200) });
        alpha = store->chats().at(0).id;
        beta = store->chats().at(1).id;
        gamma = store->chats().at(2).id;
        list = std::make_unique<ChatListModel>(
            ChatListModel::Dependencies { model, clock, Calendar(QTimeZone::utc()) });
        tester = std::make_unique<QAbstractItemModelTester>(
            list.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        seen = std::make_unique<ModelSignals>(*list);
    }

    // The single message is also what the title and the preview are made from, so one word
    // identifies a row in both roles.
    static Chat chat(const QString& title, qint64 secondsIn)
    {
        return fixture::plainChat({ fixture::userMessage(title, secondsIn) }, secondsIn);
    }

    QVariant at(int row, ChatListModel::Role role) const { return list->data(list->index(row), role); }

    // Each row as "kind title" plus "|" where a separator is drawn.
    QStringList shown() const
    {
        // The parts are put on in a fixed order: "archived " in front, then "|" at the end. Rows
        // that are not chats have no title, so their text is used, and the suggestions row gets a
        // fixed word.
        QStringList rows;
        for (int row = 0; row < list->rowCount(); ++row) {
            const auto kind = at(row, ChatListModel::KindRole).value<Kind>();
            QString text = kind == Kind::Chat ? at(row, ChatListModel::TitleRole).toString()
                                              : at(row, ChatListModel::TextRole).toString();
            if (kind == Kind::Suggestions)
                text = QStringLiteral("suggestions");
            if (at(row, ChatListModel::IsInArchivedSectionRole).toBool())
                text.prepend(QStringLiteral("archived "));
            if (at(row, ChatListModel::ShowsSeparatorRole).toBool())
                text.append(u'|');
            rows.append(text);
        }
        return rows;
    }

    QUuid alpha;
    QUuid beta;
    QUuid gamma;
    // The tester and the recorder are declared after the list they watch, so they are destroyed
    // before it.
    std::unique_ptr<ChatListModel> list;
    std::unique_ptr<QAbstractItemModelTester> tester;
    std::unique_ptr<ModelSignals> seen;
};

TEST_F(ChatListModelTest, RowsShowTheChatsAndSeparatorsStopAroundTheOpenChat)
{
    EXPECT_EQ(shown(), (QStringList { QStringLiteral("alpha|"), QStringLiteral("beta|"), QStringLiteral("gamma") }));
    EXPECT_EQ(at(0, ChatListModel::ChatIDRole), alpha.toString(QUuid::WithoutBraces));
    EXPECT_EQ(at(0, ChatListModel::PreviewRole), QStringLiteral("alpha"));
    // 300 seconds after the fixture's start at 9:00 is 9:05.
    EXPECT_EQ(at(0, ChatListModel::TimeRole), QStringLiteral("9:05 AM"));
    EXPECT_EQ(at(0, ChatListModel::CreatedAtRole), fixture::at(300));
    EXPECT_EQ(list->roleNames().value(ChatListModel::KindRole), "kind");
    EXPECT_EQ(ChatListModel::KindRole, Qt::UserRole + 1);

    model.openChat(beta);
    // A separator is drawn only between two rows that are both not open. With beta open, both its
    // upper and its lower line go; with alpha open, the line between beta and gamma returns.
    EXPECT_EQ(shown(), (QStringList { QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma") }));
    EXPECT_TRUE(at(1, ChatListModel::IsSelectedRole).toBool());
    model.openChat(alpha);
    EXPECT_EQ(shown(), (QStringList { QStringLiteral("alpha"), QStringLiteral("beta|"), QStringLiteral("gamma") }));
}

TEST_F(ChatListModelTest, ChangesOfTheStoreArriveAsMovesInsertsRemovalsAndChangedRoles)
{
    // The steps build on one another, so their order matters: each starts from the rows the one
    // before left behind. Empty `rows` means that the rows are not compared in that step.
    const struct {
        const char* step;
        std::function<void()> change;
        QStringList signals;
        QStringList rows;
    } steps[] = {
        { "a message moves its chat to the top",
            [&] { store->appendUser(QStringLiteral("delta"), ChatTurnTarget::chat(gamma)); },
            // The store tells of the new line, then of the new order.
            { QStringLiteral("change 2 [preview time]"), QStringLiteral("move 2 before 0"),
                QStringLiteral("change 0 [showsSeparator]"), QStringLiteral("change 2 [showsSeparator]") },
            { QStringLiteral("gamma|"), QStringLiteral("alpha|"), QStringLiteral("beta") } },
        { "archiving removes the row and brings the section's header",
            [&] { model.archiveChat(alpha); },
            { QStringLiteral("remove 1-1"), QStringLiteral("insert 2-2") },
            { QStringLiteral("gamma|"), QStringLiteral("beta"), QStringLiteral("Archived (1)") } },
        { "opening the section lists the archived chats after it",
            [&] { model.setArchivedListOpen(true); },
            { QStringLiteral("insert 3-3"), QStringLiteral("change 2 [isOpen]") },
            { QStringLiteral("gamma|"), QStringLiteral("beta"), QStringLiteral("Archived (1)"),
                QStringLiteral("archived alpha") } },
        { "a search that finds nothing says so",
            [&] { model.setSearchText(QStringLiteral("zzz")); },
            { QStringLiteral("remove 0-3"), QStringLiteral("insert 0-0") },
            { QStringLiteral("No chats found") } },
        { "a search lists archived chats among the results",
            [&] { model.setSearchText(QStringLiteral("alpha")); },
            { QStringLiteral("remove 0-0"), QStringLiteral("insert 0-0") },
            { QStringLiteral("alpha") } },
        { "spaces and tabs are no search",
            [&] { model.setSearchText(QStringLiteral(" \t ")); },
            { QStringLiteral("remove 0-0"), QStringLiteral("insert 0-3") },
            { QStringLiteral("gamma|"), QStringLiteral("beta"), QStringLiteral("Archived (1)"),
                QStringLiteral("archived alpha") } },
        { "a batch of suggestions comes first",
            [&] {
                suggestions->batch = QUuid::createUuid();
                suggestions->changed();
            },
            { QStringLiteral("insert 0-0") },
            { QStringLiteral("suggestions"), QStringLiteral("gamma|"), QStringLiteral("beta"),
                QStringLiteral("Archived (1)"), QStringLiteral("archived alpha") } },
        { "hovering changes one row",
            [&] { model.setHoveredChatID(beta); },
            { QStringLiteral("change 2 [isHovered]") },
            {} },
        { "deleting the last archived chat takes the section away",
            [&] {
                // Deleting takes two calls, a request and its confirmation. The header at row 3
                // and alpha at row 4 then go in one removal, as a section without chats has no
                // header.
                model.requestDelete(alpha);
                model.confirmDelete();
            },
            { QStringLiteral("remove 3-4") },
            { QStringLiteral("suggestions"), QStringLiteral("gamma|"), QStringLiteral("beta") } },
    };
    for (const auto& [step, change, signals, rows] : steps) {
        SCOPED_TRACE(step);
        change();
        // Signals are compared in order, since row numbers count from the state the earlier
        // signals left. In the first step gamma changes at row 2, moves to 0 and gains a separator
        // there, while beta, now last at row 2, loses its own.
        EXPECT_EQ(seen->take(), signals);
        if (!rows.isEmpty()) {
            EXPECT_EQ(shown(), rows);
        }
    }
}

// Every word of a reply arrives as a change of the chat's store; the list
// redraws only that row's preview.
TEST_F(ChatListModelTest, AStreamedReplyChangesOnlyItsRowsPreview)
{
    // Starting the reply may signal on its own, so those signals are thrown away before the words
    // arrive.
    const QUuid reply = store->beginAssistantMessage(alpha);
    seen->take();
    store->updateAssistantMessage(reply, alpha, QStringLiteral("Hel"));
    store->updateAssistantMessage(reply, alpha, QStringLiteral("Hello"));
    // One signal for each update, not merged, and without the time or a move: alpha is already the
    // newest chat at row 0.
    EXPECT_EQ(seen->take(),
        (QStringList { QStringLiteral("change 0 [preview]"), QStringLiteral("change 0 [preview]") }));
    EXPECT_EQ(at(0, ChatListModel::PreviewRole), QStringLiteral("Hello"));
}

// A delegate declares one required property per role it draws; the kinds
// and the face's enumerations compare as QML names them.
TEST_F(ChatListModelTest, QMLDelegatesReadEveryRoleWithoutAWarning)
{
    // Archiving a chat and opening the section gives the delegate a header and an archived row to
    // read besides plain chats.
    model.archiveChat(gamma);
    model.setArchivedListOpen(true);
    QQmlEngine engine;
    QmlWarnings warnings(engine);
    const auto view = viewFromText(engine, R"(
import QtQuick
import Velkin.Home
import Velkin.SharedUI

Item {
    id: root
    required property ChatListModel chats
    property var seen: []
    Repeater {
        model: root.chats
        delegate: Item {
            required property int kind
            required property string text
            required property bool isOpen
            required property string chatID
            required property string title
            required property string preview
            required property string time
            required property date createdAt
            required property bool hasUnread
            required property bool isPinned
            required property bool isArchived
            required property bool isWozzle
            required property int mood
            required property int hair
            required property int hairStyle
            required property int background
            required property int character
            required property bool isSelected
            required property bool isHovered
            required property bool isRenaming
            required property bool showsSeparator
            required property bool isInArchivedSection
            Component.onCompleted: root.seen.push(kind === ChatListItem.Kind.ArchivedHeader
                ? (isOpen ? "open " : "closed ") + text
                : title + (mood === Mascot.Mood.Idle ? "" : " busy"))
        }
    }
}
)",
        { { QStringLiteral("chats"), QVariant::fromValue(list.get()) } });
    // The delegates add themselves as they are created, in row order. A chat whose mood did not
    // compare equal to Idle would read "busy" here, and a header whose kind did not match would
    // show its title instead.
    EXPECT_EQ(view->property("seen").toStringList(),
        (QStringList { QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("open Archived (1)"),
            QStringLiteral("gamma") }));
    EXPECT_EQ(warnings.take(), QStringList());
}

TEST_F(ChatListModelTest, AnAgentChatShowsItsFaceAndOnlyAFinishedRunsTime)
{
    Chat working = fixture::agentChat({ fixture::runMessage(WozzleWork::State::Working, {}, 400) });
    working.wozzle->look = WozzleLook(3, WozzleHairStyle::Spiky, 1, WozzleCharacter::DreamyCloud);
    QList<Chat> chats = store->chats();
    chats.prepend(working);
    load(chats);
    // The store decides where the chat sorts, so its place is looked up rather than assumed. Its
    // index there is also its row, because no suggestions row comes first.
    const int row = int(store->chats().indexOf(*store->chat(working.id)));
    EXPECT_TRUE(at(row, ChatListModel::IsWozzleRole).toBool());
    // The run is still working, so there is no finished time to show; the same state gives the
    // face its thinking mood.
    EXPECT_EQ(at(row, ChatListModel::TimeRole), QString());
    EXPECT_EQ(at(row, ChatListModel::HairRole), 3);
    EXPECT_EQ(at(row, ChatListModel::HairStyleRole).value<MascotEnums::HairStyle>(), MascotEnums::HairStyle::Spiky);
    EXPECT_EQ(at(row, ChatListModel::CharacterRole).value<MascotEnums::Character>(),
        MascotEnums::Character::DreamyCloud);
    EXPECT_EQ(at(row, ChatListModel::MoodRole).value<MascotEnums::Mood>(), MascotEnums::Mood::Thinking);
}

TEST_F(ChatListModelTest, ALongListShowsAPageAtATimeAndTheRestOnlyWhenAsked)
{
    // The tester asks for more after every change.
    tester.reset();
    QList<Chat> many;
    for (int i = 0; i < 250; ++i)
        many.append(chat(QStringLiteral("chat %1").arg(i), 1000 - i));
    load(many);
    ASSERT_EQ(list->rowCount(), int(ChatListModel::pageSize));
    EXPECT_EQ(at(0, ChatListModel::TitleRole), QStringLiteral("chat 0"));
    EXPECT_TRUE(list->canFetchMore({}));

    // Each fetch adds a page: first up to 200 rows, then only the 50 left, after which nothing
    // more is offered.
    list->fetchMore({});
    EXPECT_EQ(list->rowCount(), 200);
    EXPECT_EQ(at(199, ChatListModel::TitleRole), QStringLiteral("chat 199"));
    list->fetchMore({});
    EXPECT_EQ(list->rowCount(), 250);
    EXPECT_FALSE(list->canFetchMore({}));
    EXPECT_FALSE(at(249, ChatListModel::ShowsSeparatorRole).toBool()) << "the real last row";

    // A change keeps the pages already shown.
    store->appendUser(QStringLiteral("news"), ChatTurnTarget::chat(many.last().id));
    // The fixture's clock stands an hour on, past the 1000 seconds of the newest chat, so the
    // message takes the last row to the top. The count stays at 250 rather than falling back to
    // one page.
    EXPECT_EQ(list->rowCount(), 250);
    EXPECT_EQ(at(0, ChatListModel::TitleRole), QStringLiteral("chat 249"));
}

} // namespace
} // namespace velkin
