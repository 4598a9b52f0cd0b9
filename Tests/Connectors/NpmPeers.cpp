#include "NpmPeers.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>

namespace velkin::NpmPeers {

namespace {

// Pinned, so that every run talks to the same servers.
const QStringList packages {
    QStringLiteral("@modelcontextprotocol/server-everything@2026.8.31"),
    QStringLiteral("@modelcontextprotocol/server-filesystem@2026.8.31"),
    QStringLiteral("@modelcontextprotocol/sdk@1.32.2"),
};

} // namespace

Installation ensure()
{
    const QString folder = QStringLiteral(VELKIN_NPM_PEERS);
    const QString npm = QStandardPaths::findExecutable(QStringLiteral("npm"));
    if (npm.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty())
        return { {}, QStringLiteral("Node.js and npm are not installed, so the MCP test servers cannot run") };

    QDir().mkpath(folder);
    QLockFile lock(folder + QStringLiteral("/.install.lock"));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(10 * 60 * 1000))
        return { {}, QStringLiteral("Another test held the npm install lock for ten minutes") };

    const QString marker = folder + QStringLiteral("/.installed-") + packages.join(u'+').replace(u'/', u'_');
    if (QFile::exists(marker))
        return { folder, {} };

    QProcess install;
    install.setProgram(npm);
    install.setArguments(QStringList { QStringLiteral("install"), QStringLiteral("--no-audit"), QStringLiteral("--no-fund"),
                                       QStringLiteral("--no-save"), QStringLiteral("--prefix"), folder } + packages);
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start();
    if (!install.waitForFinished(8 * 60 * 1000) || install.exitStatus() != QProcess::NormalExit || install.exitCode() != 0) {
        install.kill();
        install.waitForFinished();
        const QByteArray output = install.readAll().trimmed();
        return { {}, QStringLiteral("npm could not install the MCP test servers (is the registry reachable?): ")
                         + QString::fromUtf8(output.mid(output.lastIndexOf('\n') + 1)) };
    }
    QFile done(marker);
    if (!done.open(QIODevice::WriteOnly))
        return { {}, QStringLiteral("The npm cache folder cannot be written: ") + done.errorString() };
    return { folder, {} };
}

QString file(const Installation& installation, const QString& relativePath)
{
    return installation.folder + QStringLiteral("/node_modules/") + relativePath;
}

} // namespace velkin::NpmPeers
