#pragma once

#include "Core/Contracts/IntegrationServer.h"

#include <QStringList>

#include <exception>

namespace velkin {

// Answers with `current` and `signInPage`, or throws `failure` (an
// IntegrationError in most tests). `calls` names each call with its
// arguments, absent ones as "-": "connect gmail Work -".
class FakeIntegrationServer final : public IntegrationServer {
public:
    IntegrationStatuses current;
    QUrl signInPage = QUrl(QStringLiteral("https://connect.example/sign-in"));
    std::exception_ptr failure;
    QStringList calls;

    using IntegrationServer::connect;
    using IntegrationServer::disconnect;

    QCoro::Task<IntegrationStatuses> statuses(bool withLogos) override;
    QCoro::Task<QUrl> connect(QString slug, std::optional<QString> label, std::optional<QString> replacing) override;
    QCoro::Task<void> disconnect(QString slug, std::optional<QString> account) override;
    QCoro::Task<void> rename(QString account, QString label) override;

private:
    void record(const QStringList& call)
    {
        calls.append(call.join(u' '));
        if (failure)
            std::rethrow_exception(failure);
    }
};

} // namespace velkin
