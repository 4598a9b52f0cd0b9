#pragma once

#include "Core/Wozzles/WozzleRunRequest.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// How the agent program is started for one run: its command line after the
// executable, and its whole environment.
namespace velkin::CodexCommandLine {

// Where the program reaches the computer socket, and the run's token there.
struct Computer {
    QString socketPath;
    QString token;

    bool operator==(const Computer&) const = default;
};

// The names copied from the application's environment; nothing else of it
// reaches the program.
inline constexpr QStringView copiedNames[] = { u"HOME", u"USER", u"LOGNAME", u"LANG", u"TMPDIR" };

// The system folders searched after the tool folders.
inline constexpr QStringView systemPath[] = { u"/usr/local/bin", u"/usr/bin", u"/bin", u"/usr/sbin", u"/sbin" };

// "exec", then "resume" and the thread when one is continued, "--json",
// "--skip-git-repo-check", the folder for a fresh thread, the model, each
// image, and "-" for the prompt on standard input.
QStringList arguments(const WozzleRunRequest& request);

QMap<QString, QString> environment(const QString& home, const QStringList& toolDirectories, const QString& token,
    const QString& taskID, const std::optional<Computer>& computer, const QMap<QString, QString>& base);

} // namespace velkin::CodexCommandLine
