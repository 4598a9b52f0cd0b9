/*
 * Puts a real store and scheduler on top of fakes for the clock, chats and runner, so that tests
 * control time and conditions. The constructor ties the runner to the chats, builds the store and
 * scheduler and loads the archive; a restart builds and loads again from the same archive. Runs go
 * from the scheduler to the runner, whose hooks record them in the chats and later mark them
 * finished.
 */
#include "Agents/RoutineWorld.h"

#include "Core/Routines/RoutineCopy.h"

#include <gtest/gtest.h>

namespace velkin {

RoutineWorld::RoutineWorld()
{
    keepRunsInChats();
    build();
    store->load();
}

RoutineWorld::~RoutineWorld()
{
    // The tick loop must end before the clock and the store go.
    scheduler.reset();
}

void RoutineWorld::build()
{
    // The scheduler holds a reference to the store, so it must go before the store is replaced.
    scheduler.reset();
    store = std::make_unique<RoutineStore>(&archive);
    // Conditions are read through functions at the time of use, so a test can go offline or change
    // accounts without building again.
    scheduler = std::make_unique<RoutineScheduler>(RoutineScheduler::Dependencies {
        .store = *store,
        .chats = chats,
        .runner = runner,
        .accountKey = [this] { return accountKey; },
        .isPastOnboarding = [this] { return isPastOnboarding; },
        .isOnline = [this] { return isOnline; },
        .clock = clock,
        .sleeper = clock,
        .uses24Hour = [] { return false; },
        .calendar = [this] { return Calendar(calendarZone); },
    });
}

void RoutineWorld::keepRunsInChats()
{
    runner.isAgentChat = [this](const QUuid& chatID) {
        const Chat* chat = chats.chat(chatID);
        return chat && chat->wozzle;
    };
    runner.started = [this](const FakeRoutineRunning::Run& run) {
        chats.appendLine(RoutineCopy::run(run.title), run.chatID);
        ConversationMessage reply;
        reply.role = ConversationMessage::Role::Assistant;
        reply.work = WozzleWork { .state = WozzleWork::State::Waiting, .taskID = run.taskID, .routineID = run.routineID };
        // Remembered by task, so that the end of the run can find its record.
        m_runMessages.insert(run.taskID, chats.addMessage(run.chatID, reply));
    };
    runner.ended = [this](const FakeRoutineRunning::Run& run, RoutineRunEnd end) {
        for (ConversationMessage& message : chats.edit(run.chatID).messages) {
            if (message.id == m_runMessages.value(run.taskID))
                message.work->state = end == RoutineRunEnd::Done ? WozzleWork::State::Done
                    : end == RoutineRunEnd::Stopped              ? WozzleWork::State::Stopped
                                                                 : WozzleWork::State::Failed;
        }
    };
}

void RoutineWorld::restart()
{
    // The chat store marks the runs cut off by quitting as stopped.
    QList<QUuid> chatIDs;
    // The ids are collected first, so that no chat is edited while this list is being walked.
    for (const Chat& chat : chats.chats())
        chatIDs.append(chat.id);
    for (const QUuid& chatID : chatIDs) {
        for (ConversationMessage& message : chats.edit(chatID).messages) {
            if (message.work && WozzleWork::isUnfinished(message.work->state))
                message.work->state = WozzleWork::State::Stopped;
        }
    }
    build();
    store->load();
    // Comes after loading, so that the scheduler finds the routines whose runs were cut off.
    scheduler->launched();
}

QDateTime RoutineWorld::march(int day, int hour, int minute)
{
    return QDateTime(QDate(2025, 3, day), QTime(hour, minute), zone);
}

RoutineSchedule RoutineWorld::daily(int hour, int minute)
{
    // Hour and minute must form a valid time, as the result is unwrapped without a check.
    return { RoutineSchedule::Daily { *RoutineTime::make(hour, minute) } };
}

void RoutineWorld::setNow(const QDateTime& time)
{
    // Measured between instants, so the zone of the given time doesn't matter: from 7:00 to 8:00
    // it is 3,600,000 ms.
    const qint64 step = clock.now().msecsTo(time);
    EXPECT_GE(step, 0) << "the virtual clock only moves forward";
    clock.advance(std::chrono::milliseconds(step));
}

Routine RoutineWorld::create(const QUuid& chatID, const QString& title, const RoutineSchedule& schedule)
{
    const auto made = scheduler->create(chatID, title, QStringLiteral("Do the task."), schedule);
    // Reports the refusal before std::get throws on it.
    EXPECT_TRUE(std::holds_alternative<Routine>(made)) << "the routine was refused";
    return std::get<Routine>(made);
}

} // namespace velkin
