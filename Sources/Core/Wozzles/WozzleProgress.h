#pragma once

#include "Core/Wozzles/CodexEvent.h"

#include <QString>
#include <QStringList>

// The progress lines of an agent run, made from the agent program's events.
// Characters are user-perceived characters; a clipped text ends in "…".
namespace velkin::WozzleProgress {

inline constexpr qsizetype commandLimit = 60;
inline constexpr qsizetype lineLimit = 160;

// The lines of a command, file-change, web-search or tool-call event; none
// for every other event.
QStringList lines(const CodexEvent& event, const QString& folder);
// The command without its shell wrapper and the quotes around it.
QString commandText(const QString& command);
// The first non-empty line of an agent message, trimmed and clipped.
QString messageLine(const QString& text);
// A changed file's path relative to the agent folder, else its file name.
QString relativePath(const QString& path, const QString& folder);

} // namespace velkin::WozzleProgress
