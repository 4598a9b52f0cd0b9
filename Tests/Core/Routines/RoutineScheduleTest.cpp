#include "Core/Routines/RoutineSchedule.h"

#include "Core/JSON/JSONText.h"

#include <gtest/gtest.h>

#include <ostream>

namespace velkin {

// Readable failures: a schedule prints as its JSON text, a refusal as its sentence.
void PrintTo(const RoutineSchedule& schedule, std::ostream* out)
{
    *out << JSONText::write(schedule.json()).toStdString();
}

void PrintTo(const ComputerToolError& error, std::ostream* out)
{
    *out << "refusal: " << error.message.toStdString();
}

} // namespace velkin

using namespace velkin;

namespace {

using Day = RoutineWeekday;
using Decoded = std::variant<RoutineSchedule, ComputerToolError>;

RoutineTime at(int hour, int minute)
{
    return *RoutineTime::make(hour, minute);
}

JSONValue json(const char* text)
{
    return JSONText::read(QByteArray(text));
}

QString text(const JSONValue& value)
{
    return QString::fromUtf8(JSONText::write(value));
}

Decoded refusal(const char* message)
{
    return ComputerToolError { QString::fromUtf8(message) };
}

const char* const notAnObject = R"(schedule must be an object like {"kind": "daily", "time": "08:00"}.)";
const char* const badKind = "schedule kind is daily, days or every.";
const char* const dailyTime = R"(A daily schedule needs time as 24-hour HH:mm, like "08:00".)";
const char* const daysTime = R"(A days schedule needs time as 24-hour HH:mm, like "08:00".)";
const char* const daysMissing = R"(A days schedule needs days, like ["mon", "wed"].)";
const char* const dayNames = "days are mon, tue, wed, thu, fri, sat and sun.";
const char* const everyHours = "An every schedule needs hours from 1 to 24.";

struct DecodeCase {
    const char* input; // JSON text of the value given to decode
    Decoded expected;
};

const DecodeCase decodeCases[] = {
    // Objects, and objects sent as JSON text.
    { R"({"kind": "daily", "time": "08:00"})", RoutineSchedule { RoutineSchedule::Daily { at(8, 0) } } },
    { R"({"kind": "DAILY", "time": " 7:05\t", "note": "ignored"})", RoutineSchedule { RoutineSchedule::Daily { at(7, 5) } } },
    { R"("{\"kind\": \"daily\", \"time\": \"08:00\"}")", RoutineSchedule { RoutineSchedule::Daily { at(8, 0) } } },
    { R"("daily")", refusal(notAnObject) },
    { R"("[1, 2]")", refusal(notAnObject) },
    { R"("\"{\\\"kind\\\": \\\"daily\\\"}\"")", refusal(notAnObject) },
    { "null", refusal(notAnObject) },
    { "8", refusal(notAnObject) },
    { R"([{"kind": "daily", "time": "08:00"}])", refusal(notAnObject) },
    // Kind.
    { R"({"time": "08:00"})", refusal(badKind) },
    { R"({"kind": 1, "time": "08:00"})", refusal(badKind) },
    { R"({"kind": "weekly", "time": "08:00"})", refusal(badKind) },
    // Daily.
    { R"({"kind": "daily"})", refusal(dailyTime) },
    { R"({"kind": "daily", "time": "24:00"})", refusal(dailyTime) },
    { R"({"kind": "daily", "time": 800})", refusal(dailyTime) },
    // Days: names matched by their first three letters in any case, time first.
    { R"({"kind": "Days", "days": ["Wednesday", "mon", "MON"], "time": "8:00"})",
        RoutineSchedule { RoutineSchedule::Days { { Day::Mon, Day::Wed }, at(8, 0) } } },
    { R"({"kind": "days", "days": ["SUNDAY", "sat"], "time": "23:59"})",
        RoutineSchedule { RoutineSchedule::Days { { Day::Sat, Day::Sun }, at(23, 59) } } },
    { R"({"kind": "days", "days": [], "time": "8:60"})", refusal(daysTime) },
    { R"({"kind": "days", "days": ["mon"]})", refusal(daysTime) },
    { R"({"kind": "days", "time": "08:00"})", refusal(daysMissing) },
    { R"({"kind": "days", "days": [], "time": "08:00"})", refusal(daysMissing) },
    { R"({"kind": "days", "days": "mon", "time": "08:00"})", refusal(daysMissing) },
    { R"({"kind": "days", "days": ["mon", 2], "time": "08:00"})", refusal(dayNames) },
    { R"({"kind": "days", "days": ["mo"], "time": "08:00"})", refusal(dayNames) },
    { R"({"kind": "days", "days": ["lundi"], "time": "08:00"})", refusal(dayNames) },
    // Every: hours read as an integer, rounded, and kept within 1 to 24.
    { R"({"kind": "every", "hours": 2.4})", RoutineSchedule { RoutineSchedule::Every { 2 } } },
    { R"({"kind": "every", "hours": "3"})", RoutineSchedule { RoutineSchedule::Every { 3 } } },
    { R"({"kind": "every", "hours": 0.5})", RoutineSchedule { RoutineSchedule::Every { 1 } } },
    { R"({"kind": "every", "hours": 24, "time": "junk"})", RoutineSchedule { RoutineSchedule::Every { 24 } } },
    { R"({"kind": "every", "hours": 0})", refusal(everyHours) },
    { R"({"kind": "every", "hours": 25})", refusal(everyHours) },
    { R"({"kind": "every", "hours": 24.5})", refusal(everyHours) },
    { R"({"kind": "every", "hours": "2.5"})", refusal(everyHours) },
    { R"({"kind": "every", "hours": true})", refusal(everyHours) },
    { R"({"kind": "every"})", refusal(everyHours) },
    { R"({"kind": "every", "hours": 1e300})", refusal(everyHours) },
};

} // namespace

TEST(RoutineScheduleTest, DecodesOrRefusesWithTheSentenceForTheFirstFault)
{
    for (const auto& [input, expected] : decodeCases) {
        SCOPED_TRACE(input);
        const JSONValue value = json(input);
        EXPECT_EQ(RoutineSchedule::decode(&value), expected);
    }
}

TEST(RoutineScheduleTest, AbsentValueIsNotAnObject)
{
    EXPECT_EQ(RoutineSchedule::decode(nullptr), refusal(notAnObject));
}

TEST(RoutineScheduleTest, WritesTheJsonFormAndReadsItBack)
{
    struct Case {
        RoutineSchedule schedule;
        const char* json;
    };
    const Case cases[] = {
        { { RoutineSchedule::Daily { at(7, 5) } }, R"({"kind":"daily","time":"07:05"})" },
        { { RoutineSchedule::Days { { Day::Wed, Day::Mon }, at(8, 0) } }, R"({"days":["mon","wed"],"kind":"days","time":"08:00"})" },
        { { RoutineSchedule::Days { { Day::Sun, Day::Fri, Day::Tue }, at(0, 0) } }, R"({"days":["tue","fri","sun"],"kind":"days","time":"00:00"})" },
        { { RoutineSchedule::Every { 3 } }, R"({"hours":3,"kind":"every"})" },
    };
    for (const auto& [schedule, expected] : cases) {
        EXPECT_EQ(text(schedule.json()), QString::fromUtf8(expected));
        EXPECT_EQ(RoutineSchedule::fromJson(schedule.json()), schedule);
    }
}

TEST(RoutineScheduleTest, FromJsonThrowsTheRefusalSentence)
{
    try {
        RoutineSchedule::fromJson(json(R"({"kind": "hourly"})"));
        FAIL() << "expected a JSONError";
    } catch (const JSONError& error) {
        EXPECT_EQ(error.message(), QString::fromUtf8(badKind));
    }
}
