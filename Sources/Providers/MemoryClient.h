#pragma once

#include "Core/Contracts/MemoryServer.h"
#include "Core/Contracts/MemoryServerError.h"
#include "HTTP/HTTPRequest.h"
#include "Providers/ServerTransport.h"

#include <QByteArray>
#include <QUrl>

#include <memory>

namespace velkin {

// The Velkin server's copy of the user's memory. Every call answers with
// the whole memory; failures are MemoryServerError, except for a request
// body that cannot be written (JSONError, nothing sent).
class MemoryClient final : public MemoryServer {
public:
    explicit MemoryClient(std::shared_ptr<const ServerTransport> transport);

    QCoro::Task<MemoryFiles> fetch() override;
    QCoro::Task<MemoryFiles> save(QString profile, QString volatileText, qint64 baseRevision) override;
    QCoro::Task<MemoryFiles> remember(RememberedLine line) override;
    QCoro::Task<MemoryFiles> update(MemoryUpdateRequest request) override;
    QCoro::Task<MemoryFiles> forget() override;

    static HTTPRequest fetchRequest(const QUrl& baseURL);
    static HTTPRequest saveRequest(const QUrl& baseURL, const QString& profile, const QString& volatileText,
        qint64 baseRevision);
    static HTTPRequest rememberRequest(const QUrl& baseURL, const RememberedLine& line);
    static HTTPRequest updateRequest(const QUrl& baseURL, const MemoryUpdateRequest& request);
    static HTTPRequest forgetRequest(const QUrl& baseURL);

    // The memory a 2xx answer carries. Throws MemoryServerError: Limit for
    // 429, Full for 409 with the error "memory_full" and Changed for any other
    // 409, Rejected with the status for every other status and for a success
    // whose body is not a memory.
    static MemoryFiles files(const QByteArray& body, int statusCode);

private:
    static QCoro::Task<MemoryFiles> send(std::shared_ptr<const ServerTransport> transport, HTTPRequest request);

    std::shared_ptr<const ServerTransport> m_transport;
};

} // namespace velkin
