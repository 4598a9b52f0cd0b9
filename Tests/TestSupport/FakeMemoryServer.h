#pragma once

#include "Core/Contracts/MemoryServer.h"
#include "Core/Contracts/MemoryServerError.h"

#include <QList>

#include <exception>

namespace velkin {

// Keeps the memory as the server would: every change moves the revision on,
// a save based on an older revision fails with Changed, a remembered line
// goes at the end of its document. Throws `failure` instead when set.
class FakeMemoryServer final : public MemoryServer {
public:
    MemoryFiles files;
    std::exception_ptr failure;
    QList<MemoryUpdateRequest> updates;

    QCoro::Task<MemoryFiles> fetch() override;
    QCoro::Task<MemoryFiles> save(QString profile, QString volatileText, qint64 baseRevision) override;
    QCoro::Task<MemoryFiles> remember(RememberedLine line) override;
    QCoro::Task<MemoryFiles> update(MemoryUpdateRequest request) override;
    QCoro::Task<MemoryFiles> forget() override;

private:
    // A copy: co_return moves from a member it is given.
    MemoryFiles current() const { return files; }

    void check() const
    {
        if (failure)
            std::rethrow_exception(failure);
    }
};

} // namespace velkin
