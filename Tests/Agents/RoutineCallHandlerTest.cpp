#include "Agents/RoutineCallHandler.h"

#include "Agents/RoutineWorld.h"
#include "Core/Routines/RoutineCopy.h"
#include "Core/Support/UuidText.h"

#include <QMap>

#include <gtest/gtest.h>

using namespace velkin;

namespace velkin {

void PrintTo(const ComputerReply& reply, std::ostream* out)
{
    *out << (reply.isError ? "error: " : "reply: ") << reply.text.toStdString() << (reply.image ? " (image)" : "");
}

} // namespace velkin

namespace {

class RoutineCallHandlerTest : public ::testing::Test {
protected:
    // Opens a session for a run of `chatID`, carried by a message whose run
    // record belongs to a routine when `routineID` is given.
    QString open(const QUuid& chatID, std::optional<QUuid> routineID = std::nullopt)
    {
        ConversationMessage reply;
        reply.role = ConversationMessage::Role::Assistant;
        reply.work = WozzleWork { .state = WozzleWork::State::Working, .routineID = routineID };
        const QUuid messageID = m_world.chats.addMessage(chatID, reply);
        const QString token = QStringLiteral("token-%1").arg(m_sessions.size());
        m_sessions.insert(token, { chatID, messageID });
        return token;
    }

    ComputerReply call(const QString& token, const char* tool, JSONValue::Object arguments = {})
    {
        return m_handler.handle({ token, QStringLiteral("routines.") + QString::fromUtf8(tool), std::move(arguments) });
    }

    static JSONValue::Object createArguments(const char* title)
    {
        return {
            { QStringLiteral("title"), title },
            { QStringLiteral("task"), "Sum up the inbox." },
            { QStringLiteral("schedule"),
                JSONValue::object({ { QStringLiteral("kind"), "daily" }, { QStringLiteral("time"), "08:00" } }) },
        };
    }

    static ComputerReply error(QString text) { return ComputerReply::error(std::move(text)); }
    static ComputerReply reply(QString text) { return { std::move(text), std::nullopt, false }; }

    RoutineWorld m_world;
    QMap<QString, ComputerSession> m_sessions;
    RoutineCallHandler m_handler { {
        .session = [this](const QString& token) {
            const auto found = m_sessions.constFind(token);
            return found == m_sessions.cend() ? std::nullopt : std::optional(found.value());
        },
        .chats = m_world.chats,
        .scheduler = *m_world.scheduler,
    } };
    const QUuid m_scout = m_world.chats.addWozzleChat(QStringLiteral("Scout"));
    const QUuid m_other = m_world.chats.addWozzleChat(QStringLiteral("Other"));
};

} // namespace

TEST_F(RoutineCallHandlerTest, OnlyRoutineToolsAreHandled)
{
    EXPECT_TRUE(RoutineCallHandler::handles({ QString(), QStringLiteral("routines.list_routines"), {} }));
    EXPECT_FALSE(RoutineCallHandler::handles({ QString(), QStringLiteral("apps.find_app_actions"), {} }));
    EXPECT_FALSE(RoutineCallHandler::handles({ QString(), QStringLiteral("list_routines"), {} }));
}

TEST_F(RoutineCallHandlerTest, CreateListAndDeleteForTheCallersChat)
{
    const QString token = open(m_scout);
    EXPECT_EQ(call(token, "create_routine", createArguments("  Inbox\n digest ")),
        reply(QStringLiteral("Made 'Inbox digest': every day at 8:00 AM. First run today at 8:00 AM.")));
    const Routine made = m_world.scheduler->visibleRoutines(m_scout).first();
    EXPECT_EQ(made.task, QStringLiteral("Sum up the inbox."));

    const ComputerReply listed = call(token, "list_routines");
    EXPECT_FALSE(listed.isError);
    EXPECT_EQ(listed.text, m_world.scheduler->list(m_scout));
    EXPECT_EQ(call(open(m_other), "list_routines"), reply(QStringLiteral("You have no routines yet.")));

    const JSONValue::Object byID { { QStringLiteral("id"), UuidText::format(made.id) } };
    EXPECT_EQ(call(open(m_other), "delete_routine", byID), error(QStringLiteral("No routine with that id.")));
    EXPECT_TRUE(m_world.store->routine(made.id));
    EXPECT_EQ(call(token, "delete_routine", byID), reply(QStringLiteral("Deleted 'Inbox digest'.")));
    EXPECT_FALSE(m_world.store->routine(made.id));
}

TEST_F(RoutineCallHandlerTest, UpdateAnswersFollowWhatWasAskedFor)
{
    const QString token = open(m_scout);
    call(token, "create_routine", createArguments("Digest"));
    const Routine made = m_world.scheduler->visibleRoutines(m_scout).first();
    const auto withID = [&](JSONValue::Object arguments) {
        arguments[QStringLiteral("id")] = UuidText::format(made.id).toLower();
        return arguments;
    };

    EXPECT_EQ(call(token, "update_routine", withID({ { QStringLiteral("paused"), true } })),
        reply(QStringLiteral("Paused 'Digest'.")));
    EXPECT_EQ(call(token, "update_routine", withID({ { QStringLiteral("paused"), true } })),
        reply(QStringLiteral("Paused 'Digest'.")));
    EXPECT_EQ(call(token, "update_routine",
                  withID({ { QStringLiteral("title"), "Briefing" }, { QStringLiteral("paused"), true } })),
        reply(QStringLiteral("Changed 'Briefing': every day at 8:00 AM.")));
    EXPECT_EQ(call(token, "update_routine", withID({ { QStringLiteral("paused"), false } })),
        reply(QStringLiteral("Resumed 'Briefing'. Next run today at 8:00 AM.")));
    const JSONValue everyThreeHours
        = JSONValue::object({ { QStringLiteral("kind"), "every" }, { QStringLiteral("hours"), 3 } });
    EXPECT_EQ(call(token, "update_routine", withID({ { QStringLiteral("schedule"), everyThreeHours } })),
        reply(QStringLiteral("Changed 'Briefing': every 3 hours. Next run today at 10:00 AM.")));

    // Another agent's routine is out of reach and stays untouched.
    const Routine before = m_world.stored(made.id);
    EXPECT_EQ(call(open(m_other), "update_routine", withID({ { QStringLiteral("title"), "Mine now" } })),
        error(QStringLiteral("No routine with that id.")));
    EXPECT_EQ(m_world.stored(made.id), before);
}

TEST_F(RoutineCallHandlerTest, RefusalsInOrderOfPrecedence)
{
    EXPECT_EQ(call(QStringLiteral("ended-run"), "list_routines"), ComputerReply::stopped());
    EXPECT_EQ(call(QStringLiteral("ended-run"), "create_routine", {}), ComputerReply::stopped());

    const QString scheduledRun = open(m_scout, QUuid::createUuid());
    EXPECT_FALSE(call(scheduledRun, "list_routines").isError);
    EXPECT_EQ(call(scheduledRun, "create_routine", {}), error(QStringLiteral("create_routine needs a short title.")));
    EXPECT_EQ(call(scheduledRun, "create_routine", createArguments("Digest")),
        error(QStringLiteral("Routines can't be changed during a scheduled run.")));
    EXPECT_TRUE(m_world.store->routines().isEmpty());

    const QString token = open(m_scout);
    EXPECT_EQ(call(token, "rename_routine", {}), error(QStringLiteral("There's no tool called rename_routine.")));
    EXPECT_EQ(call(token, "create_routine",
                  { { QStringLiteral("title"), "Digest" }, { QStringLiteral("task"), JSONValue(QString(2001, u'x')) } }),
        error(QStringLiteral("task must be at most 2,000 characters.")));
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(call(token, "create_routine", createArguments("Digest")).isError);
    EXPECT_EQ(call(token, "create_routine", createArguments("Sixth")),
        error(QStringLiteral("Scout already has 5 routines; delete one first.")));

    m_world.accountKey.reset();
    EXPECT_EQ(call(token, "create_routine", createArguments("Digest")), error(QStringLiteral("Sign in to manage routines.")));
}
