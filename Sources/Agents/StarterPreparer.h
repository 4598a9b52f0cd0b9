#pragma once

#include "Core/Contracts/AgentServer.h"
#include "Core/Support/CancelToken.h"
#include "Core/Support/Clock.h"
#include "Core/Support/SharedTask.h"
#include "Core/Support/Sleeper.h"
#include "Core/Wozzles/WozzleIdentity.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace velkin {

// The identities of a new user's three starter agents: asked of the server
// once, as early as the interview's notes exist, and handed over when the
// home tour makes the agents, waiting for the server at most a patience
// counted from the start of the ask. A failed ask, an answer of any other
// number than three, or a server slower than the patience gives the fixed
// three. Makes no agent itself. Main thread only.
class StarterPreparer final {
public:
    struct Dependencies {
        std::shared_ptr<AgentServer> server;
        // The names of the user's agents, which the server avoids.
        std::function<QStringList()> existingNames;
        // Once the starters are made nothing is asked or handed out.
        std::function<bool()> isDone;
        std::chrono::milliseconds patience = std::chrono::seconds(15);
        const Clock& clock;
        Sleeper& sleeper;
    };

    explicit StarterPreparer(Dependencies dependencies);
    ~StarterPreparer();

    // Whether the ask carried at least one note.
    bool fromNotes() const { return m_fromNotes; }

    // Starts the ask, once in the preparer's life; later calls, whatever
    // their notes, find it started.
    void prepare(const QStringList& notes);

    // The identities to make; none once the starters are made.
    QCoro::Task<QList<WozzleIdentity>> starters(QStringList notes);

private:
    Dependencies m_dependencies;
    std::optional<SharedTask<QList<WozzleIdentity>>> m_fetch;
    // Cancelled once the patience ran out: the ask's answer is dropped.
    CancelToken m_givenUp;
    QDateTime m_startedAt;
    bool m_fromNotes = false;
};

} // namespace velkin
