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

    QCoro::Task<IntegrationStatuses> statuses(bool withLogos) override
    {
        const QStringList call { QStringLiteral("statuses"), withLogos ? QStringLiteral("logos") : QStringLiteral("-") };
        record(call);
        // A copy: co_return moves from a member it is given.
        co_return IntegrationStatuses(current);
    }

    QCoro::Task<QUrl> connect(QString slug, std::optional<QString> label, std::optional<QString> replacing) override
    {
        const QStringList call { QStringLiteral("connect"), slug, label.value_or(QStringLiteral("-")),
            replacing.value_or(QStringLiteral("-")) };
        record(call);
        // A copy: co_return moves from a member it is given.
        co_return QUrl(signInPage);
    }

    QCoro::Task<void> disconnect(QString slug, std::optional<QString> account) override
    {
        const QStringList call { QStringLiteral("disconnect"), slug, account.value_or(QStringLiteral("-")) };
        record(call);
        co_return;
    }

    QCoro::Task<void> rename(QString account, QString label) override
    {
        const QStringList call { QStringLiteral("rename"), account, label };
        record(call);
        co_return;
    }

private:
    void record(const QStringList& call)
    {
        calls.append(call.join(u' '));
        if (failure)
            std::rethrow_exception(failure);
    }
};

} // namespace velkin
