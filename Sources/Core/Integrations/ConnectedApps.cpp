#include "Core/Integrations/ConnectedApps.h"

#include "Core/Support/Text.h"

namespace velkin {

namespace {

QString names(const QList<ConnectedApps::App>& apps, QString (*describe)(const ConnectedApps::App&))
{
    QStringList result;
    for (const auto& app : apps)
        result.append(describe(app));
    return result.join(QStringLiteral(", "));
}

// The labels of the app's ready accounts, when there are two or more.
QStringList readyLabels(const QList<IntegrationAccount>& accounts)
{
    QStringList labels;
    for (const auto& account : accounts) {
        if (account.status == IntegrationStatus::Ready)
            labels.append(account.label);
    }
    return labels.size() >= 2 ? labels : QStringList();
}

} // namespace

ConnectedApps ConnectedApps::from(const QMap<QString, IntegrationStatus>& statuses, const QList<LocalToolkitEntry>& local,
                                  const QMap<QString, QList<IntegrationAccount>>& accounts, const AppNames& names)
{
    ConnectedApps apps;
    const auto serverApps = names.serverApps();
    const auto add = [&](QList<App>& list, IntegrationStatus wanted) {
        for (const auto& serverApp : serverApps) {
            const auto status = statuses.constFind(serverApp.slug);
            if (status != statuses.constEnd() && *status == wanted)
                list.append({ serverApp.slug, serverApp.name, readyLabels(accounts.value(serverApp.slug)) });
        }
    };
    add(apps.ready, IntegrationStatus::Ready);
    add(apps.reconnect, IntegrationStatus::Reconnect);
    for (const auto& toolkit : local) {
        if (toolkit.status.is<LocalToolStatus::Ready>())
            apps.ready.append({ toolkit.slug, toolkit.name, {} });
        else if (toolkit.status.is<LocalToolStatus::SignIn>())
            apps.reconnect.append({ toolkit.slug, toolkit.name, {} });
    }
    return apps;
}

QString ConnectedApps::App::described() const
{
    if (accounts.isEmpty())
        return name;
    return name + QStringLiteral(" (accounts: ") + accounts.join(QStringLiteral(", ")) + u')';
}

QSet<QString> ConnectedApps::slugs() const
{
    QSet<QString> result;
    for (const auto& app : ready)
        result.insert(app.slug);
    return result;
}

QString ConnectedApps::promptBlock() const
{
    // App names and account labels are outside text: kept on their line, so
    // a line break in a label cannot start a section of the prompt.
    QString block = ready.isEmpty()
        ? noneLine.toString()
        : QStringLiteral("Connected apps you can use: ")
            + names(ready, [](const App& app) { return Text::collapsed(app.described()); }) + u'.';
    if (!reconnect.isEmpty()) {
        block += QStringLiteral("\nNeeds the user to sign in again in Settings \u203A Integrations: ")
            + names(reconnect, [](const App& app) { return Text::collapsed(app.name); }) + u'.';
    }
    return block;
}

} // namespace velkin
