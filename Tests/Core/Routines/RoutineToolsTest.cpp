#include "Core/JSON/JSONText.h"
#include "Core/Routines/RoutineTools.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

using Result = std::variant<RoutineTools::Call, ComputerToolError>;

const QString id = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF");
const QUuid uuid(id);

Result decode(const char16_t* tool, const QString& arguments)
{
    return RoutineTools::decode(QString::fromUtf16(tool), *JSONText::read(arguments.toUtf8()).object());
}

Result refused(const char* message)
{
    return ComputerToolError { QString::fromUtf8(message) };
}

RoutineSchedule daily(int hour)
{
    return RoutineSchedule::fromJson(JSONValue::object({ { QStringLiteral("kind"), "daily" },
        { QStringLiteral("time"), QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0')) } }));
}

QString describe(const Result& result)
{
    if (const auto* error = std::get_if<ComputerToolError>(&result))
        return error->message;
    return QStringLiteral("a call");
}

} // namespace

TEST(RoutineToolsTest, DecodesCallsStrictly)
{
    const QString schedule = QStringLiteral(R"("schedule": {"kind": "daily", "time": "08:00"})");
    const QString task2000 = QString(2000, u't');
    struct Case {
        const char16_t* tool;
        QString arguments;
        Result expected;
    };
    const Case cases[] = {
        { u"list_routines", QStringLiteral(R"({"anything": 1})"), RoutineTools::Call { RoutineTools::ListCall {} } },
        { u"create_routine", QStringLiteral(R"({"title": "  Daily \n\n  briefing ", "task": " Read the news. ", )") + schedule + u'}',
            RoutineTools::Call { RoutineTools::CreateCall { QStringLiteral("Daily briefing"), QStringLiteral("Read the news."), daily(8) } } },
        { u"create_routine", QStringLiteral(R"({"title": ")") + QString(75, u'a') + QStringLiteral(R"(", "task": "t", )") + schedule + u'}',
            RoutineTools::Call { RoutineTools::CreateCall { QString(60, u'a'), QStringLiteral("t"), daily(8) } } },
        { u"create_routine", QStringLiteral(R"({"title": "T", "task": "t", "schedule": "{\"kind\": \"daily\", \"time\": \"09:00\"}"})"),
            RoutineTools::Call { RoutineTools::CreateCall { QStringLiteral("T"), QStringLiteral("t"), daily(9) } } },
        { u"create_routine", QStringLiteral(R"({"title": "   ", "task": "t"})"), refused("create_routine needs a short title.") },
        { u"create_routine", QStringLiteral(R"({"title": 5, "task": "t"})"), refused("create_routine needs a short title.") },
        { u"create_routine", QStringLiteral(R"({"title": "T", "task": " \n "})"), refused("create_routine needs the task to do each time.") },
        { u"create_routine", QStringLiteral(R"({"title": "T", "task": " )") + task2000 + QStringLiteral(R"( ", )") + schedule + u'}',
            RoutineTools::Call { RoutineTools::CreateCall { QStringLiteral("T"), task2000, daily(8) } } },
        { u"create_routine", QStringLiteral(R"({"title": "T", "task": ")") + task2000 + QStringLiteral(R"(x"})"),
            refused("task must be at most 2,000 characters.") },
        { u"create_routine", QStringLiteral(R"({"title": "T", "task": "t"})"),
            refused("schedule must be an object like {\"kind\": \"daily\", \"time\": \"08:00\"}.") },
        { u"update_routine", QStringLiteral(R"({"id": "  %1\t", "paused": false})").arg(id),
            RoutineTools::Call { RoutineTools::UpdateCall { uuid, std::nullopt, std::nullopt, std::nullopt, false } } },
        { u"update_routine", QStringLiteral(R"({"id": "%1", "paused": "yes"})").arg(id.toLower()),
            refused("update_routine needs something to change: title, task, schedule or paused.") },
        { u"update_routine", QStringLiteral(R"({"id": "%1", "schedule": null, "title": "New"})").arg(id),
            RoutineTools::Call { RoutineTools::UpdateCall { uuid, QStringLiteral("New"), std::nullopt, std::nullopt, std::nullopt } } },
        { u"update_routine", QStringLiteral(R"({"id": "%1", "task": "  ", "title": "New"})").arg(id),
            RoutineTools::Call { RoutineTools::UpdateCall { uuid, QStringLiteral("New"), std::nullopt, std::nullopt, std::nullopt } } },
        { u"update_routine", QStringLiteral(R"({"id": "%1", )").arg(id) + schedule + u'}',
            RoutineTools::Call { RoutineTools::UpdateCall { uuid, std::nullopt, std::nullopt, daily(8), std::nullopt } } },
        { u"update_routine", QStringLiteral(R"({"id": "%1", "task": ")").arg(id) + task2000 + QStringLiteral(R"(x", "schedule": 3})"),
            refused("task must be at most 2,000 characters.") },
        { u"update_routine", QStringLiteral(R"({"id": "nope", "task": ")") + task2000 + QStringLiteral(R"(x"})"),
            refused("Use a routine's id from list_routines.") },
        { u"update_routine", QStringLiteral(R"({"id": "%1\n", "paused": true})").arg(id), refused("Use a routine's id from list_routines.") },
        { u"update_routine", QStringLiteral(R"({"id": "%1", "schedule": {"kind": "weekly"}})").arg(id),
            refused("schedule kind is daily, days or every.") },
        { u"delete_routine", QStringLiteral(R"({"id": "%1"})").arg(id), RoutineTools::Call { RoutineTools::DeleteCall { uuid } } },
        { u"delete_routine", QStringLiteral(R"({"id": 7})"), refused("Use a routine's id from list_routines.") },
        { u"rename_routine", QStringLiteral("{}"), refused("There's no tool called rename_routine.") },
    };
    for (const auto& [tool, arguments, expected] : cases) {
        const Result result = decode(tool, arguments);
        EXPECT_TRUE(result == expected) << QString::fromUtf16(tool).toStdString() << " " << arguments.left(80).toStdString()
                                        << " gave " << describe(result).toStdString();
    }
}

TEST(RoutineToolsTest, Definitions)
{
    const auto& tools = RoutineTools::definitions();
    ASSERT_EQ(tools.size(), 4);
    QStringList names;
    for (const auto& tool : tools)
        names.append(tool.name);
    EXPECT_EQ(names, (QStringList { QStringLiteral("list_routines"), QStringLiteral("create_routine"),
                         QStringLiteral("update_routine"), QStringLiteral("delete_routine") }));
    EXPECT_EQ(JSONText::write(tools[0].inputSchema), QByteArray(R"({"properties":{},"required":[],"type":"object"})"));
    EXPECT_EQ(*tools[1].inputSchema.member(u"required"), JSONValue::array({ "title", "task", "schedule" }));
    EXPECT_EQ(*tools[2].inputSchema.member(u"properties")->member(u"schedule"), RoutineTools::scheduleSchema());
    EXPECT_EQ(JSONText::write(*RoutineTools::scheduleSchema().member(u"properties")->member(u"days")),
        QByteArray(R"({"items":{"enum":["mon","tue","wed","thu","fri","sat","sun"],"type":"string"},"type":"array"})"));
    EXPECT_EQ(*tools[3].inputSchema.member(u"properties")->member(u"id"), RoutineTools::idSchema());
}
