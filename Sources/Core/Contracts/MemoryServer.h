#pragma once

#include "Core/Memory/MemoryFile.h"
#include "Core/Memory/MemoryFiles.h"
#include "Core/Memory/MemoryUpdateRequest.h"

#include <QString>
#include <QtGlobal>

#include <QCoro/QCoroTask>

namespace velkin {

// The server's copy of the user's memory. Every operation gives the whole
// memory as it stands afterwards, never a difference, and throws
// MemoryServerError.
class MemoryServer {
public:
    virtual ~MemoryServer() = default;

    virtual QCoro::Task<MemoryFiles> fetch() = 0;

    // Replaces both texts. `baseRevision` is the revision the edited texts
    // started from; Changed when the server moved on since, Full when it will
    // not hold texts that large.
    virtual QCoro::Task<MemoryFiles> save(QString profile, QString volatileText, qint64 baseRevision) = 0;

    // Adds one line to the document it names.
    virtual QCoro::Task<MemoryFiles> remember(RememberedLine line) = 0;

    // Hands over new chat lines and remembered lines to rewrite from.
    virtual QCoro::Task<MemoryFiles> update(MemoryUpdateRequest request) = 0;

    // Erases the server's memory of the user.
    virtual QCoro::Task<MemoryFiles> forget() = 0;
};

} // namespace velkin
