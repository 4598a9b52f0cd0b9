#include "Core/Wozzles/CodexCommandLine.h"

#include "Core/Computer/ComputerTools.h"

namespace velkin::CodexCommandLine {

QStringList arguments(const WozzleRunRequest& request)
{
    QStringList arguments { QStringLiteral("exec") };
    if (request.resumeThreadID)
        arguments << QStringLiteral("resume") << *request.resumeThreadID;
    arguments << QStringLiteral("--json") << QStringLiteral("--skip-git-repo-check");
    if (!request.resumeThreadID)
        arguments << QStringLiteral("--cd") << request.folder;
    arguments << QStringLiteral("-m") << request.model;
    for (const QString& image : request.images)
        arguments << QStringLiteral("-i") << image;
    arguments << QStringLiteral("-");
    return arguments;
}

QMap<QString, QString> environment(const QString& home, const QStringList& toolDirectories, const QString& token,
    const QString& taskID, const std::optional<Computer>& computer, const QMap<QString, QString>& base)
{
    QMap<QString, QString> environment;
    for (const QStringView name : copiedNames) {
        const auto found = base.constFind(name.toString());
        if (found != base.constEnd())
            environment.insert(found.key(), found.value());
    }
    QStringList path = toolDirectories;
    for (const QStringView folder : systemPath)
        path.append(folder.toString());
    environment.insert(QStringLiteral("PATH"), path.join(u':'));
    environment.insert(QStringLiteral("CODEX_HOME"), home);
    environment.insert(QStringLiteral("TESSARY_AGENT_TOKEN"), token);
    environment.insert(QStringLiteral("TESSARY_TASK_ID"), taskID);
    if (computer) {
        environment.insert(ComputerTools::socketEnvironmentKey.toString(), computer->socketPath);
        environment.insert(ComputerTools::tokenEnvironmentKey.toString(), computer->token);
    }
    return environment;
}

} // namespace velkin::CodexCommandLine
