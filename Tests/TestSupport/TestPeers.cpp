#include "TestSupport/TestPeers.h"

#include <QFile>
#include <QStandardPaths>

namespace velkin::TestPeers {

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

Installation find()
{
    const QString folder = QStringLiteral(VELKIN_TEST_PEERS);
    if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty())
        return { {}, QStringLiteral("Node.js is not installed, so the npm test peers cannot run") };
    // scripts/install-deps leaves a copy of the pins it installed, last.
    const QByteArray installed = contents(folder + QStringLiteral("/.installed"));
    if (installed.isEmpty())
        return { {}, QStringLiteral("The npm test peers are not installed in %1: run scripts/install-deps").arg(folder) };
    if (installed != contents(QStringLiteral(VELKIN_TEST_PEER_PINS)))
        return { {}, QStringLiteral("The npm test peers in %1 are not the pinned ones: run scripts/install-deps").arg(folder) };
    return { folder, {} };
}

QString file(const Installation& installation, const QString& relativePath)
{
    return installation.folder + QStringLiteral("/node_modules/") + relativePath;
}

} // namespace velkin::TestPeers
