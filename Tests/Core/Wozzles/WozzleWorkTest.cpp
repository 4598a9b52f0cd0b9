#include "Core/Wozzles/WozzleWork.h"

#include "Core/JSON/JSONText.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using velkin::AppActionDetail;
using velkin::AppActionPermission;
using velkin::ComputerPermission;
using velkin::JSONError;
using velkin::JSONValue;
using velkin::WozzleFile;
using velkin::WozzleWork;
namespace JSONText = velkin::JSONText;

namespace {

QDateTime at(int hour, int minute, int second)
{
    return QDateTime(QDate(2025, 3, 7), QTime(hour, minute, second), QTimeZone::utc());
}

WozzleWork fullRecord()
{
    WozzleWork work;
    work.state = WozzleWork::State::Done;
    work.taskID = QStringLiteral("5F2C0A4B9E3D4C1AA8B7E6F5D4C3B2A1");
    work.progress = { QStringLiteral("Reading the inbox"), QStringLiteral("Writing the summary") };
    work.startedAt = at(9, 0, 0);
    work.finishedAt = at(9, 4, 30);
    work.files = { WozzleFile(QStringLiteral("out/summary.pdf")) };
    work.nextSteps = { QStringLiteral("Reply to Ann") };
    work.computer = ComputerPermission { ComputerPermission::State::Allowed, QStringLiteral("Mail"), 1 };
    work.appActions = { AppActionPermission { AppActionPermission::State::Denied, QStringLiteral("Gmail"),
        QStringLiteral("Send Email"), { AppActionDetail { QStringLiteral("To"), QStringLiteral("ann@example.com") } }, 2 } };
    work.routineID = QUuid::fromString(u"E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    work.stoppedByUser = false;
    work.questions = { QStringLiteral("Which folder?") };
    return work;
}

} // namespace

TEST(WozzleWorkTest, RoundTripsEveryField)
{
    const WozzleWork work = fullRecord();
    EXPECT_EQ(WozzleWork::fromJson(JSONText::read(JSONText::write(work.toJson()))), work);
}

TEST(WozzleWorkTest, OptionalKeysAreLeftOutButListsAlwaysWritten)
{
    WozzleWork work;
    work.taskID = QStringLiteral("T");
    work.startedAt = at(9, 0, 0);
    const JSONValue json = work.toJson();
    QStringList keys;
    for (const auto& [key, value] : *json.object())
        keys.append(key);
    EXPECT_EQ(keys,
        QStringList({ QStringLiteral("appActions"), QStringLiteral("files"), QStringLiteral("nextSteps"),
            QStringLiteral("progress"), QStringLiteral("questions"), QStringLiteral("startedAt"),
            QStringLiteral("state"), QStringLiteral("stoppedByUser"), QStringLiteral("taskID") }));
}

TEST(WozzleWorkTest, OlderRecordsReadWithDefaults)
{
    const WozzleWork work = WozzleWork::fromJson(JSONText::read(R"({"state": "working", "taskID": "T",
        "progress": [], "startedAt": "2025-03-07T09:00:00Z", "files": [], "nextSteps": [], "questions": null})"));
    EXPECT_FALSE(work.finishedAt);
    EXPECT_FALSE(work.computer);
    EXPECT_TRUE(work.appActions.isEmpty());
    EXPECT_FALSE(work.routineID);
    EXPECT_FALSE(work.stoppedByUser);
    EXPECT_TRUE(work.questions.isEmpty());
}

TEST(WozzleWorkTest, ReadingFailsOnMissingRequiredKeysAndBadValues)
{
    const JSONValue good = fullRecord().toJson();
    const auto without = [&](const QString& key) {
        JSONValue::Object members = *good.object();
        members.erase(key);
        return JSONValue(members);
    };
    const auto with = [&](const QString& key, JSONValue value) {
        JSONValue::Object members = *good.object();
        members[key] = std::move(value);
        return JSONValue(members);
    };
    const JSONValue bad[] = {
        without(QStringLiteral("state")),
        without(QStringLiteral("taskID")),
        without(QStringLiteral("progress")),
        without(QStringLiteral("startedAt")),
        without(QStringLiteral("files")),
        without(QStringLiteral("nextSteps")),
        with(QStringLiteral("files"), nullptr),
        with(QStringLiteral("state"), "paused"),
        with(QStringLiteral("finishedAt"), 12),
        with(QStringLiteral("routineID"), "not-a-uuid"),
        with(QStringLiteral("computer"), JSONValue::object({ { QStringLiteral("state"), "maybe" } })),
        with(QStringLiteral("appActions"), JSONValue::array({ JSONValue::object({ { QStringLiteral("state"), "asking" } }) })),
        with(QStringLiteral("stoppedByUser"), "yes"),
    };
    for (const auto& json : bad)
        EXPECT_THROW(WozzleWork::fromJson(json), JSONError) << JSONText::write(json).toStdString();
}

TEST(WozzleWorkTest, OnlyWaitingAndWorkingAreUnfinished)
{
    using State = WozzleWork::State;
    EXPECT_TRUE(WozzleWork::isUnfinished(State::Waiting));
    EXPECT_TRUE(WozzleWork::isUnfinished(State::Working));
    EXPECT_FALSE(WozzleWork::isUnfinished(State::Done));
    EXPECT_FALSE(WozzleWork::isUnfinished(State::Failed));
    EXPECT_FALSE(WozzleWork::isUnfinished(State::Stopped));
}

namespace {

AppActionPermission appAction(AppActionPermission::State state, const char* name, std::optional<qint64> lineIndex)
{
    return { state, QStringLiteral("Gmail"), QString::fromUtf8(name), {}, lineIndex };
}

WozzleWork workingRecord()
{
    WozzleWork work;
    work.state = WozzleWork::State::Working;
    work.progress = { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") };
    return work;
}

} // namespace

TEST(WozzleWorkTest, AsksOnlyWhileWorking)
{
    using State = WozzleWork::State;
    for (const State state : { State::Waiting, State::Working, State::Done, State::Failed, State::Stopped }) {
        WozzleWork work = workingRecord();
        work.state = state;
        work.computer = ComputerPermission { ComputerPermission::State::Asking, QStringLiteral("Safari"), std::nullopt };
        work.appActions = { appAction(AppActionPermission::State::Asking, "Send Email", std::nullopt) };
        const bool working = state == State::Working;
        EXPECT_EQ(work.isAskingForComputer(), working) << WozzleWork::toString(state).toStdString();
        EXPECT_EQ(work.isAskingForApp(), working) << WozzleWork::toString(state).toStdString();
        EXPECT_EQ(work.askingAppAction(), working ? std::optional(work.appActions.last()) : std::nullopt);
    }
    WozzleWork work = workingRecord();
    EXPECT_FALSE(work.isAskingForApp());
    // An older question still asking is not the one the run waits on.
    work.appActions = { appAction(AppActionPermission::State::Asking, "Send Email", std::nullopt),
        appAction(AppActionPermission::State::Allowed, "Create Draft", 1) };
    EXPECT_FALSE(work.askingAppAction());
    work.computer = ComputerPermission { ComputerPermission::State::Allowed, std::nullopt, 0 };
    EXPECT_FALSE(work.isAskingForComputer());
}

TEST(WozzleWorkTest, DisplayedProgressPutsEachAnswerWhereTheUserGaveIt)
{
    using App = AppActionPermission::State;
    WozzleWork work = workingRecord();
    EXPECT_EQ(work.displayedProgress(), work.progress);

    // The computer answer comes before app answers at the same index; app
    // answers keep their order; unanswered or unplaced ones add nothing.
    work.computer = ComputerPermission { ComputerPermission::State::Allowed, QStringLiteral("Safari"), 1 };
    work.appActions = {
        appAction(App::Denied, "Send Email", 1),
        appAction(App::Allowed, "Create GitHub Issue", 1),
        appAction(App::Allowed, "Archive Thread", std::nullopt),
        appAction(App::Asking, "Delete Thread", std::nullopt),
        appAction(App::Allowed, "Add Label", 99),
        appAction(App::Denied, "Move Thread", -4),
    };
    EXPECT_EQ(work.displayedProgress(),
        QStringList({ QStringLiteral("You said no to move thread in Gmail"), QStringLiteral("A"),
            QStringLiteral("Allowed to use your computer"), QStringLiteral("You said no to send email in Gmail"),
            QStringLiteral("Allowed: create GitHub issue in Gmail"), QStringLiteral("B"), QStringLiteral("C"),
            QStringLiteral("Allowed: add label in Gmail") }));

    work.appActions.clear();
    work.computer = ComputerPermission { ComputerPermission::State::Denied, std::nullopt, 3 };
    EXPECT_EQ(work.displayedProgress(),
        QStringList({ QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("You said no to using your computer") }));
    work.computer = ComputerPermission { ComputerPermission::State::Asking, std::nullopt, 1 };
    EXPECT_EQ(work.displayedProgress(), work.progress);
}
