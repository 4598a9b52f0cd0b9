/*
 * Decides whether the npm peers can be used, and says why when they cannot. find() checks in turn
 * that there is a Node.js, that it is new enough, and that the installed pins equal the current
 * ones; the first check that fails fills in the reason and leaves the folder empty. It installs
 * nothing.
 */
#include "TestSupport/TestPeers.h"

#include "TestSupport/TestTime.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace velkin::TestPeers {

namespace {

// An unreadable file gives the same empty result as an empty one; find() relies on this to
// recognise a missing installation.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The major version a Node.js program says it is ("v20.11.1"); 0 when it
// does not answer.
int majorVersion(const QString& node)
{
    QProcess process;
    process.start(node, { QStringLiteral("--version") });
    if (!process.waitForFinished(TestTime::milliseconds(std::chrono::seconds(10))) || process.exitCode() != 0)
        return 0;
    const QString version = QString::fromLatin1(process.readAllStandardOutput()).trimmed();
    // "v20.11.1" loses its first letter, and the part before the first dot gives 20. Text that is
    // no number gives 0, which find() refuses as too old.
    return version.mid(1).section(u'.', 0, 0).toInt();
}

} // namespace

Installation find()
{
    const QString folder = QStringLiteral(VELKIN_TEST_PEERS);
    // Where scripts/install-deps puts Node.js from npm.
    const QString provided = folder + QStringLiteral("/node/node_modules/.bin/node");
    // The cache folder's Node.js wins whenever it is executable, whatever version the system has.
    const QString node = QFileInfo(provided).isExecutable() ? provided
                                                             : QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty())
        return { {}, {}, QStringLiteral("Node.js is not installed, so the npm test peers cannot run") };
    if (const int version = majorVersion(node); version < oldestNode)
        return { {}, {},
            QStringLiteral("%1 is Node.js %2, and the pinned MCP servers need %3 or later: run scripts/install-deps")
                .arg(node)
                .arg(version)
                .arg(oldestNode) };
    // scripts/install-deps leaves a copy of the pins it installed, last.
    const QByteArray installed = contents(folder + QStringLiteral("/.installed"));
    // Has to come before the comparison: if neither file could be read, two empty texts would
    // compare equal and pass as a match.
    if (installed.isEmpty())
        return { {}, {}, QStringLiteral("The npm test peers are not installed in %1: run scripts/install-deps").arg(folder) };
    if (installed != contents(QStringLiteral(VELKIN_TEST_PEER_PINS)))
        return { {}, {},
            QStringLiteral("The npm test peers in %1 are not the pinned ones: run scripts/install-deps").arg(folder) };
    return { folder, node, {} };
}

// Joins the path without looking whether the file exists. The installation should be one that
// find() returned with a folder; with an empty one the result would start at the root.
QString file(const Installation& installation, const QString& relativePath)
{
    return installation.folder + QStringLiteral("/node_modules/") + relativePath;
}

} // namespace velkin::TestPeers
