#include "Core/Routines/RoutineSchedule.h"

#include "Core/JSON/JSONText.h"
#include "Core/Support/Text.h"

namespace velkin {

namespace {

ComputerToolError notAnObject()
{
    return { QStringLiteral("schedule must be an object like {\"kind\": \"daily\", \"time\": \"08:00\"}.") };
}

ComputerToolError unknownKind()
{
    return { QStringLiteral("schedule kind is daily, days or every.") };
}

ComputerToolError dailyWithoutTime()
{
    return { QStringLiteral("A daily schedule needs time as 24-hour HH:mm, like \"08:00\".") };
}

ComputerToolError daysWithoutTime()
{
    return { QStringLiteral("A days schedule needs time as 24-hour HH:mm, like \"08:00\".") };
}

ComputerToolError daysMissing()
{
    return { QStringLiteral("A days schedule needs days, like [\"mon\", \"wed\"].") };
}

ComputerToolError unknownDay()
{
    return { QStringLiteral("days are mon, tue, wed, thu, fri, sat and sun.") };
}

ComputerToolError hoursOutOfRange()
{
    return { QStringLiteral("An every schedule needs hours from 1 to 24.") };
}

// Agents sometimes send the schedule object as a JSON string rather than as
// an object; both are accepted.
std::optional<JSONValue> scheduleObject(const JSONValue* value)
{
    if (!value)
        return std::nullopt;
    if (value->object())
        return *value;
    const auto text = value->string();
    if (!text)
        return std::nullopt;
    try {
        JSONValue parsed = JSONText::read(text->toUtf8());
        if (parsed.object())
            return parsed;
    } catch (const JSONError&) {
    }
    return std::nullopt;
}

std::optional<RoutineTime> timeMember(const JSONValue& schedule)
{
    const JSONValue* time = schedule.member(u"time");
    const auto text = time ? time->string() : std::nullopt;
    return text ? RoutineTime::fromText(*text) : std::nullopt;
}

// "Monday", "MON" and "mon" all name Monday: the first three characters of
// the lower-cased text are matched against the raw values.
std::optional<RoutineWeekday> dayFromName(const JSONValue& element)
{
    const auto text = element.string();
    if (!text)
        return std::nullopt;
    return routineWeekdayFromString(Text::prefixCharacters(text->toLower(), 3));
}

} // namespace

JSONValue RoutineSchedule::json() const
{
    struct Encode {
        JSONValue operator()(const Daily& daily) const
        {
            return JSONValue::object({
                { QStringLiteral("kind"), u"daily" },
                { QStringLiteral("time"), daily.time.text() },
            });
        }
        JSONValue operator()(const Days& days) const
        {
            JSONValue::Array names;
            for (const RoutineWeekday day : days.days)
                names.push_back(toString(day));
            return JSONValue::object({
                { QStringLiteral("kind"), u"days" },
                { QStringLiteral("days"), std::move(names) },
                { QStringLiteral("time"), days.time.text() },
            });
        }
        JSONValue operator()(const Every& every) const
        {
            return JSONValue::object({
                { QStringLiteral("kind"), u"every" },
                { QStringLiteral("hours"), every.hours },
            });
        }
    };
    return std::visit(Encode(), value);
}

std::variant<RoutineSchedule, ComputerToolError> RoutineSchedule::decode(const JSONValue* value)
{
    const auto object = scheduleObject(value);
    if (!object)
        return notAnObject();
    const JSONValue& schedule = *object;

    const JSONValue* kindMember = schedule.member(u"kind");
    const auto kindText = kindMember ? kindMember->string() : std::nullopt;
    const QString kind = kindText ? kindText->toLower() : QString();

    if (kind == u"daily") {
        const auto time = timeMember(schedule);
        if (!time)
            return dailyWithoutTime();
        return RoutineSchedule { Daily { *time } };
    }

    if (kind == u"days") {
        const auto time = timeMember(schedule);
        if (!time)
            return daysWithoutTime();
        const JSONValue* daysMember = schedule.member(u"days");
        const auto* elements = daysMember ? daysMember->array() : nullptr;
        if (!elements || elements->empty())
            return daysMissing();
        RoutineWeekdaySet days;
        for (const JSONValue& element : *elements) {
            const auto day = dayFromName(element);
            if (!day)
                return unknownDay();
            days.insert(*day);
        }
        return RoutineSchedule { Days { std::move(days), *time } };
    }

    if (kind == u"every") {
        const JSONValue* hoursMember = schedule.member(u"hours");
        const auto hours = hoursMember ? hoursMember->toInt() : std::nullopt;
        if (!hours || !hourRange.contains(*hours))
            return hoursOutOfRange();
        return RoutineSchedule { Every { int(*hours) } };
    }

    return unknownKind();
}

RoutineSchedule RoutineSchedule::fromJson(const JSONValue& json)
{
    auto decoded = decode(&json);
    if (const auto* refusal = std::get_if<ComputerToolError>(&decoded))
        throw JSONError(refusal->message);
    return std::get<RoutineSchedule>(std::move(decoded));
}

} // namespace velkin
