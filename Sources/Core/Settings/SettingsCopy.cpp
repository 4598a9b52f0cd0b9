#include "Core/Settings/SettingsCopy.h"

#include "Core/Support/Overloaded.h"

#include <QUrlQuery>

namespace velkin::SettingsCopy {

namespace {

QString separator()
{
    return QStringLiteral(" \u00B7 ");
}

QString versionAndBuild(const QString& version, qint64 build)
{
    return version + QStringLiteral(" (") + QString::number(build) + u')';
}

} // namespace

QString versionLine(const QString& version, qint64 build)
{
    return QStringLiteral("You're on version ") + versionAndBuild(version, build) + u'.';
}

QString footer(const QString& version, qint64 build)
{
    return QStringLiteral("Velkin ") + versionAndBuild(version, build);
}

QString updateLine(const AppRelease::Answer& answer)
{
    return std::visit(Overloaded {
                          [](const AppRelease::Answer::Available& available) {
                              return QStringLiteral("Version ") + versionAndBuild(available.version, available.build)
                                  + QStringLiteral(" is available.");
                          },
                          [](const AppRelease::Answer::UpToDate&) { return QStringLiteral("You're up to date."); },
                          [](const AppRelease::Answer::Failed&) {
                              return QStringLiteral("Couldn't check for updates. Try again later.");
                          },
                      },
        answer.value);
}

QString diagnostics(const QString& version, qint64 build, const QString& system, bool serverReachable,
                    const QString& serverHost)
{
    return footer(version, build) + separator() + system + separator()
        + (serverReachable ? QStringLiteral("server reachable") : QStringLiteral("server unreachable")) + separator()
        + serverHost;
}

std::optional<QUrl> reportMailURL(const QString& address, const QString& diagnostics)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), QStringLiteral("Velkin problem"));
    query.addQueryItem(QStringLiteral("body"), QStringLiteral("\n\n\u2014\n") + diagnostics);
    url.setQuery(query);
    if (!url.isValid() || address.isEmpty())
        return std::nullopt;
    return url;
}

} // namespace velkin::SettingsCopy
