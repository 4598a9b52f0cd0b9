#pragma once

#include "Agents/MemoryMirror.h"
#include "Core/Contracts/MemoryChats.h"
#include "Core/MemoryUpdates/MemoryUpdateRules.h"
#include "Core/Support/CancelToken.h"
#include "Core/Support/Clock.h"
#include "Core/Support/Sleeper.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace velkin {

// Feeds new chat lines to the server so that it can rewrite the memory
// documents: every 30 seconds, and once more shortly after a reply's
// remembered lines, a tick pushes the user's edits, picks the chats with new
// lines, sends an update when one is due and moves the per-chat cursors once
// the server accepts it. A failed update holds sending back for a minute; the
// server's limit answer stops updates until the next UTC day. Main thread only.
class MemoryKeeper final : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        MemoryChats& store;
        MemoryMirror& mirror;
        // Whether a sign-in token is stored; ticks do nothing without one.
        std::function<bool()> isSignedIn;
        const Clock& clock;
        Sleeper& sleeper;
    };

    explicit MemoryKeeper(Dependencies dependencies, QObject* parent = nullptr);
    ~MemoryKeeper() override;

    // Starts the loop, whose first tick runs at once; a second call does nothing.
    void start();
    // One extra tick a few seconds from now, replacing one still waiting.
    void rememberedTurnEnded();
    // Asks the mirror to forget; on success nothing said before is ever sent.
    QCoro::Task<bool> forget();
    // Drops a waiting extra tick and both hold-backs; nothing said before is
    // ever sent.
    void reset();

    // One round; skipped while another is under way.
    QCoro::Task<void> tick();

private:
    // Sends the due update, if any; the tick's bookkeeping is around it.
    QCoro::Task<void> send(QDateTime startedAt);
    void markSent(const MemoryRun& run, const QDateTime& startedAt);
    void pruneCursors();
    void moveCursorsToEnd();

    Dependencies m_dependencies;
    bool m_isRunning = false;
    std::optional<QDateTime> m_failedAt;
    std::optional<QString> m_spentDay;
    bool m_isLooping = false;
    CancelToken m_stopLoop;
    CancelToken m_soon;
};

} // namespace velkin
