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

    QCoro::Task<MemoryFiles> fetch() override
    {
        check();
        co_return current();
    }

    QCoro::Task<MemoryFiles> save(QString profile, QString volatileText, qint64 baseRevision) override
    {
        check();
        if (baseRevision != files.revision)
            throw MemoryServerError(MemoryServerError::Changed {});
        files.profile = std::move(profile);
        files.volatileText = std::move(volatileText);
        ++files.revision;
        co_return current();
    }

    QCoro::Task<MemoryFiles> remember(RememberedLine line) override
    {
        check();
        QString& text = line.file == MemoryFile::Profile ? files.profile : files.volatileText;
        text += (text.isEmpty() ? QStringLiteral("- ") : QStringLiteral("\n- ")) + line.line;
        ++files.revision;
        co_return current();
    }

    QCoro::Task<MemoryFiles> update(MemoryUpdateRequest request) override
    {
        check();
        updates.append(std::move(request));
        ++files.revision;
        co_return current();
    }

    QCoro::Task<MemoryFiles> forget() override
    {
        check();
        files.profile.clear();
        files.volatileText.clear();
        ++files.revision;
        co_return current();
    }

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
