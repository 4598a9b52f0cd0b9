#include "NotchStateFixture.h"

#include "Home/Chat/ChatPagePresenter.h"
#include "Home/Dock/WozzleIntroPresenter.h"
#include "SharedUI/OffscreenSnapshot.h"
#include "SharedUI/Views.h"
#include "TestSupport/ViewChecks.h"

#include <QQmlEngine>
#include <QQuickItem>

namespace velkin {
namespace {

using namespace Qt::StringLiterals;

// An agent's introduction at the top of its chat page.
class WozzleIntroViewTest : public NotchStateTest {
protected:
    // An agent chat with three introduction lines, five suggestions and a
    // proposed routine, whose id starts with an even byte.
    Chat agentChat(QList<ConversationMessage> messages = {})
    {
        WozzleProfile agent = fixture::profile();
        agent.intro = { u"Hi, I'm Scout."_s, u"I find things on the web."_s, u"Give me a task."_s };
        agent.suggestions = { u"Find cheap flights"_s, u"Compare two phones"_s, u"Three"_s, u"Four"_s, u"Five"_s };
        agent.routineSuggestion = WozzleRoutineSuggestion { u"News"_s, u"Sum up the morning news"_s, RoutineSchedule { RoutineSchedule::Every { 24 } } };
        Chat chat = fixture::agentChat(std::move(messages), agent);
        QByteArray bytes = chat.id.toRfc4122();
        bytes[0] = '\x10';
        chat.id = QUuid::fromRfc4122(bytes);
        return chat;
    }

    QStringList noteTexts()
    {
        QStringList texts;
        QAbstractItemModel& notes = *presenter.notes();
        for (int row = 0; row < notes.rowCount(); ++row)
            texts.append(notes.data(notes.index(row, 0), notes.roleNames().key("text")).toString());
        return texts;
    }

    WozzleIntroPresenter presenter;
};

TEST_F(WozzleIntroViewTest, NotesSendTheirTaskAndTheRoutineIsKeptUntilTheUserWrites)
{
    const QUuid chat = show(agentChat({ fixture::assistantMessage(u"Hello again"_s) }));
    presenter.setState(&model);
    ASSERT_TRUE(presenter.isShown());
    EXPECT_EQ(presenter.introLines().size(), 3);
    EXPECT_TRUE(presenter.showsNotes());
    EXPECT_EQ(noteTexts(), QStringList({ u"Find cheap flights"_s, u"Compare two phones"_s }));
    EXPECT_TRUE(presenter.hasRoutine());
    EXPECT_EQ(presenter.routineRepeats(), u"↻ Every day"_s);
    EXPECT_EQ(presenter.routineTask(), u"Sum up the morning news"_s);
    EXPECT_EQ(presenter.routineTop(), QColor(u"#EBF2FF"_s)) << "the third paper of an even id";
    EXPECT_EQ(presenter.routineAngle(), -1);

    presenter.send(1);
    presenter.send(7);
    ASSERT_EQ(dispatcher->messages.size(), 1);
    EXPECT_EQ(dispatcher->messages[0].text, u"Compare two phones"_s);

    presenter.acceptRoutine();
    ASSERT_EQ(routines->accepted.size(), 1);
    EXPECT_EQ(routines->accepted[0].second, chat);
    EXPECT_FALSE(presenter.hasRoutine());
    EXPECT_EQ(noteTexts().size(), 2);

    show(fixture::plainChat({ fixture::userMessage(u"Hi"_s) }));
    EXPECT_FALSE(presenter.isShown());
}

// The introduction opens the chat: above a page of newer messages whose
// older ones are not loaded it waits, and shows once the first message is.
TEST_F(WozzleIntroViewTest, TheIntroWaitsUntilTheChatsFirstMessageIsLoaded)
{
    QList<ConversationMessage> messages;
    for (int i = 0; i < 61; ++i)
        messages.append(fixture::assistantMessage(QString::number(i), i));
    show(agentChat(messages));
    presenter.setState(&model);
    EXPECT_FALSE(presenter.isShown()) << "one message is older than the page";
    model.loadOlderMessages(*model.currentChat());
    EXPECT_TRUE(presenter.isShown());
    EXPECT_TRUE(presenter.hasMessages());
}

TEST_F(WozzleIntroViewTest, TheIntroDrawsItsBubblesAndNotesWithoutAWarning)
{
    show(agentChat());
    QQmlEngine engine;
    QmlWarnings warnings(engine);
    ChatPagePresenter page;
    page.setState(&model);
    auto item = Views::make(engine, u"Home"_s, u"WozzleIntro"_s,
        { { u"state"_s, QVariant::fromValue(&model) }, { u"page"_s, QVariant::fromValue(&page) } });
    item->setSize({ 760, 420 });
    const QImage picture = OffscreenSnapshot::grab(std::move(item), { QSize(760, 420), 1, QColor(0x1E, 0x1E, 0x1E) });
    // Right of the bubbles and below them: the first note on the yellow
    // paper of an even id, the routine last on the blue one.
    const QColor first = picture.pixelColor(240, 240);
    EXPECT_GT(first.red(), 240);
    EXPECT_LT(first.blue(), first.green()) << qPrintable(first.name());
    const QColor routine = picture.pixelColor(660, 230);
    EXPECT_GT(routine.blue(), routine.red()) << qPrintable(routine.name());
    EXPECT_EQ(picture.pixelColor(240, 60), QColor(0x1E, 0x1E, 0x1E)) << "no note beside the bubbles";
    EXPECT_EQ(warnings.take(), QStringList());
}

} // namespace
} // namespace velkin
