#include "Core/Routines/Routine.h"

#include "Core/JSON/JSONText.h"
#include "Core/Support/IsoDate.h"
#include "TestSupport/IsoTime.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

const char* const requiredKeys[] = {
    "id", "chatID", "accountKey", "title", "task", "schedule", "createdAt", "failuresInARow", "runsSoon",
};

const char* const optionalKeys[] = {
    "pause", "lastRunAt", "nextRunAt", "waitingSince", "waitingLineID", "runningTaskID", "holdUntil",
};

Routine newRoutine()
{
    return Routine(QUuid::fromString(u"{6f1c2a52-0f43-4b7e-9d0a-1f6e3c4b5a69}"),
        QUuid::fromString(u"{0b8d7e6c-5a4f-4e3d-8c2b-1a0f9e8d7c6b}"),
        QStringLiteral("acct-1f2e"),
        QStringLiteral("Inbox digest"),
        QStringLiteral("Look through the inbox and sum up what is new."),
        RoutineSchedule { RoutineSchedule::Days { { RoutineWeekday::Mon, RoutineWeekday::Fri }, *RoutineTime::make(8, 0) } },
        utc("2025-03-07T14:05:09Z"));
}

Routine busyRoutine()
{
    Routine routine = newRoutine();
    routine.pause = RoutinePause::Failures;
    routine.failuresInARow = 3;
    routine.lastRunAt = utc("2025-03-10T08:00:00Z");
    routine.nextRunAt = utc("2025-03-14T08:00:00Z");
    routine.runsSoon = true;
    routine.waitingSince = utc("2025-03-10T08:00:30Z");
    routine.waitingLineID = QUuid::fromString(u"{a1b2c3d4-e5f6-4a1b-8c2d-3e4f5a6b7c8d}");
    routine.runningTaskID = QStringLiteral("task-42");
    routine.holdUntil = utc("2025-03-10T09:00:00Z");
    return routine;
}

JSONValue::Object objectOf(const Routine& routine)
{
    return *routine.toJson().object();
}

} // namespace

TEST(RoutineTest, NewRoutineIsActiveAndWritesOnlyItsRequiredKeys)
{
    const Routine routine = newRoutine();
    EXPECT_FALSE(routine.pause);
    EXPECT_EQ(routine.failuresInARow, 0);
    EXPECT_FALSE(routine.runsSoon);
    EXPECT_FALSE(routine.nextRunAt);

    const QString written = QString::fromUtf8(JSONText::write(routine.toJson()));
    EXPECT_EQ(written,
        QStringLiteral(R"({"accountKey":"acct-1f2e","chatID":"0B8D7E6C-5A4F-4E3D-8C2B-1A0F9E8D7C6B",)"
                       R"("createdAt":"2025-03-07T14:05:09Z","failuresInARow":0,)"
                       R"("id":"6F1C2A52-0F43-4B7E-9D0A-1F6E3C4B5A69","runsSoon":false,)"
                       R"("schedule":{"days":["mon","fri"],"kind":"days","time":"08:00"},)"
                       R"("task":"Look through the inbox and sum up what is new.","title":"Inbox digest"})"));
}

TEST(RoutineTest, EveryFieldSurvivesTheFileText)
{
    for (const Routine& routine : { newRoutine(), busyRoutine() }) {
        const JSONValue read = JSONText::read(JSONText::write(routine.toJson()));
        EXPECT_EQ(Routine::fromJson(read), routine);
    }
    const auto busy = objectOf(busyRoutine());
    EXPECT_EQ(busy.at(QStringLiteral("pause")), JSONValue(u"failures"));
    EXPECT_EQ(busy.at(QStringLiteral("waitingLineID")), JSONValue(u"A1B2C3D4-E5F6-4A1B-8C2D-3E4F5A6B7C8D"));
    EXPECT_EQ(busy.at(QStringLiteral("holdUntil")), JSONValue(u"2025-03-10T09:00:00Z"));
}

TEST(RoutineTest, EveryRequiredKeyMustBePresent)
{
    for (const char* key : requiredKeys) {
        SCOPED_TRACE(key);
        auto object = objectOf(newRoutine());
        object.erase(QString::fromUtf8(key));
        EXPECT_THROW(Routine::fromJson(object), JSONError);
        object[QString::fromUtf8(key)] = nullptr;
        EXPECT_THROW(Routine::fromJson(object), JSONError);
    }
}

TEST(RoutineTest, OptionalKeysMayBeMissingOrNull)
{
    for (const char* key : optionalKeys) {
        SCOPED_TRACE(key);
        auto object = objectOf(busyRoutine());
        object.erase(QString::fromUtf8(key));
        const Routine missing = Routine::fromJson(object);
        object[QString::fromUtf8(key)] = nullptr;
        EXPECT_EQ(Routine::fromJson(object), missing);
        EXPECT_NE(missing, busyRoutine());
    }
}

TEST(RoutineTest, RefusesValuesOfTheWrongKind)
{
    struct Case {
        const char* key;
        JSONValue value;
    };
    const Case cases[] = {
        { "pause", u"sleeping" },
        { "pause", 1 },
        { "failuresInARow", u"2" },
        { "failuresInARow", 2.5 },
        { "runsSoon", u"true" },
        { "id", u"not-a-uuid" },
        { "createdAt", u"2025-03-07 14:05:09" },
        { "nextRunAt", 1700000000 },
        { "title", 7 },
    };
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        auto object = objectOf(newRoutine());
        object[QString::fromUtf8(key)] = value;
        EXPECT_THROW(Routine::fromJson(object), JSONError);
    }
}

TEST(RoutineTest, ReadsSchedulesThroughTheScheduleReader)
{
    auto object = objectOf(newRoutine());
    object[QStringLiteral("schedule")] = JSONValue::object({ { QStringLiteral("kind"), u"every" }, { QStringLiteral("hours"), 25 } });
    try {
        Routine::fromJson(object);
        FAIL() << "expected a JSONError";
    } catch (const JSONError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("An every schedule needs hours from 1 to 24."));
    }

    object[QStringLiteral("schedule")] = JSONValue::object({ { QStringLiteral("kind"), u"EVERY" }, { QStringLiteral("hours"), u"6" } });
    object[QStringLiteral("id")] = u"6f1c2a52-0f43-4b7e-9d0a-1f6e3c4b5a69";
    const Routine routine = Routine::fromJson(object);
    EXPECT_EQ(routine.schedule, RoutineSchedule { RoutineSchedule::Every { 6 } });
    EXPECT_EQ(routine.id, newRoutine().id);
}
