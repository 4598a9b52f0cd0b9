#pragma once

#include <QString>

#include <optional>

// The folder the agents work in, as the settings choose and show it.
namespace velkin::AgentFolder {

// Why a chosen path cannot be the agents' folder: not an absolute path, too
// long, missing, a link, or not a folder. Nothing when it can.
std::optional<QString> problem(const QString& path);

// The workspace row: "Velkin default", else the folder's name (a trailing
// slash is ignored).
QString label(const std::optional<QString>& path);

// The path with the home folder written "~", for the assistant's list of
// settings; "the default folder" when none is chosen.
QString spoken(const std::optional<QString>& path, const QString& home);

} // namespace velkin::AgentFolder
