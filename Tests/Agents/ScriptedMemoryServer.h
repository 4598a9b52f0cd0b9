#pragma once

#include "Core/Contracts/MemoryServer.h"
#include "Core/Contracts/MemoryServerError.h"
#include "Core/Support/Sleeper.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <chrono>

namespace velkin {

// The server's copy of the memory, with revisions: a save based on an older
// revision is refused as changed, and every accepted call moves the revision
// on. Answers can be delayed in virtual time and calls made to fail.
class ScriptedMemoryServer final : public MemoryServer {
public:
    explicit ScriptedMemoryServer(Sleeper& sleeper) : m_sleeper(sleeper) { }

    // The server's documents.
    MemoryFiles memory;
    // Each answer waits this long.
    std::chrono::milliseconds delay { 0 };
    // Applied to the texts a save stores, as a server that tidies them would.
    std::function<QString(QString)> tidy = [](QString text) { return text; };

    // The calls made, by name: "fetch", "save", "remember", "update", "forget".
    QStringList calls;
    QList<MemoryUpdateRequest> updates;

    // The next call of that name fails with `error` (queued, oldest first).
    void failNext(const QString& call, MemoryServerError error) { m_failures[call].append(error); }

    QCoro::Task<MemoryFiles> fetch() override;
    QCoro::Task<MemoryFiles> save(QString profile, QString volatileText, qint64 baseRevision) override;
    QCoro::Task<MemoryFiles> remember(RememberedLine line) override;
    QCoro::Task<MemoryFiles> update(MemoryUpdateRequest request) override;
    QCoro::Task<MemoryFiles> forget() override;

private:
    // Records the call, waits the delay and throws a queued failure.
    QCoro::Task<void> answer(QString call);
    void add(const RememberedLine& line);

    Sleeper& m_sleeper;
    QMap<QString, QList<MemoryServerError>> m_failures;
};

} // namespace velkin
