#pragma once

#include "Agents/ComputerSessions.h"
#include "Agents/WozzleFolders.h"
#include "Core/Stores/ChatStore.h"
#include "Core/Computer/ComputerApp.h"
#include "Core/Contracts/AgentServer.h"
#include "Core/Contracts/AgentTaskPurpose.h"
#include "Core/Contracts/PDFRequestServing.h"
#include "Core/Contracts/RoutineRunning.h"
#include "Core/Contracts/WozzleDispatching.h"
#include "Core/Contracts/WozzleEngine.h"
#include "Core/Integrations/AppNames.h"
#include "Core/Support/Sleeper.h"
#include "Core/Wozzles/CodexTranscript.h"
#include "Core/Wozzles/WozzleEvent.h"
#include "Core/Wozzles/WozzleIdentity.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace velkin {

// The one runner of background agents. Every way of giving an agent work ends
// in its queue; at most `maximumConcurrentRuns` runs go at once and never two
// for one agent chat. Each run waits for a fresh list of connected apps, is
// admitted by the server, runs the agent program in the agent's folder,
// shows its progress on its record in the chat store and finishes it as
// done, failed or stopped. Main thread only.
class WozzleRunner final : public QObject, public WozzleDispatching, public RoutineRunning {
    Q_OBJECT
public:
    struct Dependencies {
        ChatStore& store;
        AgentServer& server;
        // Absent when the application carries no agent program.
        WozzleEngine* engine = nullptr;
        WozzleFolders folders;
        std::function<bool()> isSignedIn;
        std::function<void(const WozzleEvent&)> onEvent;
        // Before every start of the agent program; may throw.
        std::function<void()> prepareEngine;
        // Absent: agents cannot turn pages into PDFs.
        PDFRequestServing* pdfRequests = nullptr;
        // Absent: runs get no computer use.
        ComputerSessions* computerSessions = nullptr;
        // The shared memory text agents are given.
        std::function<QString()> memory;
        // The shared rules agents are given (WozzleInstructions::global).
        QString rules;
        // Returns once the connected-apps list is fresh.
        std::function<QCoro::Task<void>()> appsReady;
        // The regular applications running now.
        std::function<QCoro::Task<QList<ComputerApp>>()> runningApps;
        const AppNames& appNames;
        // Times each run's limit: a BootClockSleeper, so that the limit
        // counts while the computer is suspended.
        Sleeper& sleeper;
        int maximumConcurrentRuns = 3;
        std::chrono::milliseconds timeLimit { std::chrono::minutes(30) };
    };

    explicit WozzleRunner(Dependencies dependencies, QObject* parent = nullptr);
    ~WozzleRunner() override;

    // WozzleDispatching
    using WozzleDispatching::send;
    void handOff(const WozzleHandoffRequest& request) override;
    void createWozzles(const QStringList& requests, std::optional<QUuid> fromChatID) override;
    void send(const QString& message, const QList<QByteArray>& screenshots,
        const QList<ImageAttachment>& attachments, const QUuid& chatID, WozzleRunOrigin origin) override;
    void stop(const QUuid& chatID) override;
    void retry(const QUuid& chatID) override;

    // RoutineRunning
    std::optional<QString> runRoutine(const QUuid& chatID, const QUuid& routineID, const QString& title,
        const QString& prompt) override;
    RoutineEnded onRoutineEnded() const override { return m_onRoutineEnded; }
    void setOnRoutineEnded(RoutineEnded callback) override { m_onRoutineEnded = std::move(callback); }

    // Stops every agent with queued or running work (sign-out, account removal).
    void stopAll();
    // At application exit: kills every agent program at once and marks every
    // unfinished run stopped. Raises no event and tells no routine.
    void quit();

    // Makes an agent and queues its first task; the new chat, or nothing when
    // its folder could not be made.
    std::optional<QUuid> start(const WozzleIdentity& identity, const QString& task, WozzleRunOrigin origin);
    // Makes an agent without giving it work (the starter agents).
    std::optional<QUuid> makeStarter(const WozzleIdentity& identity);
    // Makes an agent's folder and chat, not revealed.
    std::optional<QUuid> makeWozzle(const WozzleIdentity& identity);
    // The one way a job with a user message enters the queue.
    void enqueue(const QString& text, const QList<QByteArray>& screenshots,
        const QList<ImageAttachment>& attachments, const QUuid& chatID, WozzleRunOrigin origin, bool isFollowUp,
        const QStringList& attachedFiles);

    // Jobs not yet started, and runs in progress.
    qsizetype queuedCount() const { return m_queue.size(); }
    qsizetype runningCount() const { return m_running.size(); }

private:
    enum class StopReason { User, TimeLimit, Quit };

    struct Job {
        QUuid chatID;
        QUuid messageID;
        QString taskID;
        QString prompt;
        QStringList images;
        WozzleRunOrigin origin = WozzleRunOrigin::Typed;
        std::optional<QString> model;
        std::optional<QUuid> routineID;
        std::optional<QUuid> lineID;
    };

    struct Running {
        QUuid chatID;
        QString taskID;
        std::shared_ptr<WozzleRunning> handle;
        std::optional<StopReason> stopReason;
        std::optional<QString> computerToken;
        // Ends the wait for the apps list at once, while the run waits.
        std::function<void()> endWait;
    };

    struct Completed {
        CodexTranscript transcript;
    };
    struct Failed { };
    struct LostThread { };
    using RunOutcome = std::variant<Completed, Failed, LostThread>;

    struct LastAsked {
        QString question;
        QStringList files;
    };

    void pump();
    void startJob(Job job, std::shared_ptr<Running> running);
    QCoro::Task<void> run(Job job, std::shared_ptr<Running> running);
    QCoro::Task<std::optional<RunOutcome>> runCodex(Job job, std::shared_ptr<Running> running,
        std::optional<QString> resume);
    void ended(const std::shared_ptr<Running>& running);
    void closeComputerToken(Running& running);

    void refuse(const Job& job, std::exception_ptr error);
    void finishDone(const Job& job, const CodexTranscript& transcript);
    void finishFailed(const Job& job);
    void finishStopped(const Job& job, StopReason reason);
    void reportRoutine(const Job& job, RoutineRunEnd end);

    QCoro::Task<void> handOffNow(WozzleHandoffRequest request);
    QCoro::Task<void> createWozzlesNow(QStringList jobs, std::optional<QUuid> fromChatID);
    void note(QStringView text, const std::optional<QUuid>& chatID);
    // Readies an existing agent's folder; false (logged, noted in `noteChat`)
    // when it cannot be made.
    bool ensureFolder(const WozzleProfile& profile, const std::optional<QUuid>& noteChat);
    QStringList wozzleNames() const;

    Dependencies m_dependencies;
    RoutineEnded m_onRoutineEnded;
    QList<Job> m_queue;
    QHash<QUuid, std::shared_ptr<Running>> m_running;
    QHash<QUuid, LastAsked> m_lastAsked;
};

} // namespace velkin
