#include "FakeCodexProgram.h"

#include "Core/Support/ProcessTable.h"

#include <QFile>

namespace velkin::FakeCodexProgram {

QString path()
{
    return QStringLiteral(VELKIN_AGENTS_DATA "/fake-codex");
}

std::unique_ptr<CodexEngine> engine(const QString& home, std::optional<QString> computerSocket)
{
    return std::make_unique<CodexEngine>(
        CodexEngine::Dependencies {
            .program = path(),
            .home = home,
            .toolDirectories = {},
            .computerSocket = std::move(computerSocket),
            .token = [] { return std::optional<QString>(QStringLiteral("agent-token")); },
        },
        CodexRun::Config { std::chrono::milliseconds(300), std::chrono::milliseconds(600) });
}

bool isAlive(qint32 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close >= 0 && text.size() > close + 2 && text[close + 2] != 'Z';
}

QList<qint64> groupMembers(qint32 group)
{
    QList<qint64> members;
    for (const qint64 pid : ProcessTable::ids()) {
        const auto fields = ProcessTable::statFields(pid);
        if (fields && fields->size() > 2 && ProcessTable::isLiveState(fields->at(0))
            && fields->at(2).toLongLong() == group)
            members.append(pid);
    }
    return members;
}

} // namespace velkin::FakeCodexProgram
