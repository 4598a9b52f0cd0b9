#include "TestSupport/FakeIntegrationServer.h"

namespace velkin {

QCoro::Task<IntegrationStatuses> FakeIntegrationServer::statuses(bool withLogos)
{
    const QStringList call { QStringLiteral("statuses"), withLogos ? QStringLiteral("logos") : QStringLiteral("-") };
    record(call);
    // A copy: co_return moves from a member it is given.
    co_return IntegrationStatuses(current);
}

QCoro::Task<QUrl> FakeIntegrationServer::connect(QString slug, std::optional<QString> label, std::optional<QString> replacing)
{
    const QStringList call { QStringLiteral("connect"), slug, label.value_or(QStringLiteral("-")),
        replacing.value_or(QStringLiteral("-")) };
    record(call);
    // A copy: co_return moves from a member it is given.
    co_return QUrl(signInPage);
}

QCoro::Task<void> FakeIntegrationServer::disconnect(QString slug, std::optional<QString> account)
{
    const QStringList call { QStringLiteral("disconnect"), slug, account.value_or(QStringLiteral("-")) };
    record(call);
    co_return;
}

QCoro::Task<void> FakeIntegrationServer::rename(QString account, QString label)
{
    const QStringList call { QStringLiteral("rename"), account, label };
    record(call);
    co_return;
}

} // namespace velkin
