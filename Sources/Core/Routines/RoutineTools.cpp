#include "Core/Routines/RoutineTools.h"

#include "Core/Computer/ComputerTools.h"
#include "Core/Support/Text.h"
#include "Core/Support/UuidText.h"

namespace velkin::RoutineTools {

namespace {

JSONValue typed(const char* type)
{
    return JSONValue::object({ { QStringLiteral("type"), type } });
}

JSONValue described(const char* type, const QString& description)
{
    return JSONValue::object({ { QStringLiteral("type"), type }, { QStringLiteral("description"), description } });
}

QList<ComputerToolDefinition> makeDefinitions()
{
    return {
        { list.toString(), QStringLiteral("List your routines: each one's id, title, task, schedule and next run."),
            ComputerTools::schema({}, {}) },
        { create.toString(),
            QStringLiteral("Make a routine: a task you'll do again on a schedule, on the user's computer. Only when the "
                           "user asks for something repeated."),
            ComputerTools::schema(
                {
                    { QStringLiteral("title"),
                        described("string",
                            QStringLiteral("A short name, like \"Daily briefing\". At most 60 characters.")) },
                    { QStringLiteral("task"),
                        described("string",
                            QStringLiteral("The full instruction for each run, written to make sense with no chat in "
                                           "front of it.")) },
                    { QStringLiteral("schedule"), scheduleSchema() },
                },
                { QStringLiteral("title"), QStringLiteral("task"), QStringLiteral("schedule") }) },
        { update.toString(),
            QStringLiteral("Change one of your routines: its title, task or schedule, or pause it (paused: true) or "
                           "resume it (paused: false)."),
            ComputerTools::schema(
                {
                    { QStringLiteral("id"), idSchema() },
                    { QStringLiteral("title"), typed("string") },
                    { QStringLiteral("task"), typed("string") },
                    { QStringLiteral("schedule"), scheduleSchema() },
                    { QStringLiteral("paused"), typed("boolean") },
                },
                { QStringLiteral("id") }) },
        { remove.toString(), QStringLiteral("Delete one of your routines."),
            ComputerTools::schema({ { QStringLiteral("id"), idSchema() } }, { QStringLiteral("id") }) },
    };
}

ComputerToolError tooLongTask()
{
    return { QStringLiteral("task must be at most 2,000 characters.") };
}

ComputerToolError noID()
{
    return { QStringLiteral("Use a routine's id from list_routines.") };
}

const JSONValue* member(const JSONValue::Object& arguments, const char* key)
{
    const auto found = arguments.find(QString::fromLatin1(key));
    return found == arguments.end() ? nullptr : &found->second;
}

std::optional<QString> string(const JSONValue::Object& arguments, const char* key)
{
    const JSONValue* value = member(arguments, key);
    return value ? value->string() : std::nullopt;
}

std::optional<QString> title(const JSONValue::Object& arguments)
{
    const auto text = string(arguments, "title");
    if (!text)
        return std::nullopt;
    const QString words = Text::collapsed(*text);
    if (words.isEmpty())
        return std::nullopt;
    return Text::prefixCharacters(words, titleLimit);
}

// Nothing when absent; an error when too long.
std::variant<std::optional<QString>, ComputerToolError> task(const JSONValue::Object& arguments)
{
    const auto text = string(arguments, "task");
    if (!text)
        return std::optional<QString>();
    const QString trimmed = Text::trimmedWhitespaceAndNewlines(*text);
    if (trimmed.isEmpty())
        return std::optional<QString>();
    if (Text::characterCount(trimmed) > taskLimit)
        return tooLongTask();
    return std::optional(trimmed);
}

std::optional<QUuid> id(const JSONValue::Object& arguments)
{
    const auto text = string(arguments, "id");
    return text ? UuidText::parse(Text::trimmedWhitespace(*text)) : std::nullopt;
}

} // namespace

const JSONValue& idSchema()
{
    static const JSONValue schema = described("string", QStringLiteral("The routine's id from list_routines."));
    return schema;
}

const JSONValue& scheduleSchema()
{
    static const JSONValue schema = JSONValue::object({
        { QStringLiteral("type"), "object" },
        { QStringLiteral("description"),
            QStringLiteral("When it runs: {\"kind\": \"daily\", \"time\": \"08:00\"}, {\"kind\": \"days\", \"days\": "
                           "[\"mon\", \"fri\"], \"time\": \"08:00\"}, or {\"kind\": \"every\", \"hours\": 3}. Times "
                           "are 24-hour on the user's computer.") },
        { QStringLiteral("properties"),
            JSONValue::object({
                { QStringLiteral("kind"),
                    JSONValue::object({ { QStringLiteral("type"), "string" },
                        { QStringLiteral("enum"), JSONValue::array({ "daily", "days", "every" }) } }) },
                { QStringLiteral("time"), described("string", QStringLiteral("24-hour HH:mm, for daily and days.")) },
                { QStringLiteral("days"),
                    JSONValue::object({ { QStringLiteral("type"), "array" },
                        { QStringLiteral("items"),
                            JSONValue::object({ { QStringLiteral("type"), "string" },
                                { QStringLiteral("enum"),
                                    JSONValue::array({ "mon", "tue", "wed", "thu", "fri", "sat", "sun" }) } }) } }) },
                { QStringLiteral("hours"), described("integer", QStringLiteral("1 to 24, for every.")) },
            }) },
        { QStringLiteral("required"), JSONValue::array({ "kind" }) },
    });
    return schema;
}

const QList<ComputerToolDefinition>& definitions()
{
    static const QList<ComputerToolDefinition> tools = makeDefinitions();
    return tools;
}

std::variant<Call, ComputerToolError> decode(QStringView tool, const JSONValue::Object& arguments)
{
    if (tool == list)
        return Call { ListCall {} };

    if (tool == create) {
        const auto routineTitle = title(arguments);
        if (!routineTitle)
            return ComputerToolError { QStringLiteral("create_routine needs a short title.") };
        const auto routineTask = task(arguments);
        if (const auto* refusal = std::get_if<ComputerToolError>(&routineTask))
            return *refusal;
        const auto& text = std::get<std::optional<QString>>(routineTask);
        if (!text)
            return ComputerToolError { QStringLiteral("create_routine needs the task to do each time.") };
        auto schedule = RoutineSchedule::decode(member(arguments, "schedule"));
        if (const auto* refusal = std::get_if<ComputerToolError>(&schedule))
            return *refusal;
        // Built in place: GCC 12 at -O3 wrongly warns of an uninitialised member
        // when the call is moved into the variant.
        return Call(std::in_place_type<CreateCall>, *routineTitle, *text,
            std::get<RoutineSchedule>(std::move(schedule)));
    }

    if (tool == update) {
        const auto routineID = id(arguments);
        if (!routineID)
            return noID();
        const auto routineTask = task(arguments);
        if (const auto* refusal = std::get_if<ComputerToolError>(&routineTask))
            return *refusal;
        std::optional<RoutineSchedule> schedule;
        if (const JSONValue* value = member(arguments, "schedule"); value && !value->isNull()) {
            auto decoded = RoutineSchedule::decode(value);
            if (const auto* refusal = std::get_if<ComputerToolError>(&decoded))
                return *refusal;
            schedule = std::get<RoutineSchedule>(std::move(decoded));
        }
        const JSONValue* pausedValue = member(arguments, "paused");
        const auto paused = pausedValue ? pausedValue->boolean() : std::nullopt;
        const auto& text = std::get<std::optional<QString>>(routineTask);
        UpdateCall call { *routineID, title(arguments), text, schedule, paused };
        if (!call.title && !call.task && !call.schedule && !call.paused)
            return ComputerToolError {
                QStringLiteral("update_routine needs something to change: title, task, schedule or paused.") };
        return Call { std::move(call) };
    }

    if (tool == remove) {
        const auto routineID = id(arguments);
        if (!routineID)
            return noID();
        return Call { DeleteCall { *routineID } };
    }

    return ComputerToolError { QStringLiteral("There's no tool called ") + tool.toString() + u'.' };
}

} // namespace velkin::RoutineTools
