#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// Finds, once at start-up, the programs the agents need: the agent program,
// the folders put first on its search path (where velkin-pdf lies) and
// velkin-computer. Two layouts are known: an installed application, whose
// helpers lie in one helpers folder, and a development build, whose programs
// lie somewhere under the source tree's "build" folder.
namespace velkin::CodexLocator {

// The first executable of: "codex" in the helpers folder, the program named
// by TESSARY_CODEX, and "codex/codex" in the development build folder.
std::optional<QString> locate(const QString& helpersDirectory, const std::optional<QString>& executable,
    const QMap<QString, QString>& environment);

// The nearest folder named "build" above the executable.
std::optional<QString> buildDirectory(const std::optional<QString>& executable);

// The helpers folder when velkin-pdf lies there, else the executable's folder.
QStringList toolDirectories(const QString& helpersDirectory, const std::optional<QString>& executable);

// velkin-pdf by its full path in the first of the tool folders; its bare
// name where there is none.
QString pdfHelper(const QStringList& toolDirectories);

// velkin-computer in the helpers folder, else beside the executable.
std::optional<QString> computerHelper(const QString& helpersDirectory, const std::optional<QString>& executable);

} // namespace velkin::CodexLocator
