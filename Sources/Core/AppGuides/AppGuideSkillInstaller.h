#pragma once

#include "Core/AppGuides/AppGuide.h"
#include "Core/Support/Error.h"

#include <QList>
#include <QString>

namespace velkin {

// A file-system failure while installing the skills; the message names the
// path and the system's reason.
class AppGuideSkillError : public Error {
public:
    using Error::Error;
};

// Writes the guides as agent skills into a skills folder that the agent
// program shares with skills of its own.
namespace AppGuideSkillInstaller {

// Creates the folder when needed, deletes every "app-" entry that is no
// exported guide's folder (a symbolic link as the link itself, never what it
// points to), then writes each exported guide's "SKILL.md" atomically unless
// the file already holds exactly that text, so an unchanged catalogue leaves
// every file and its modification time alone. Other entries stay. Throws
// AppGuideSkillError at the first failure; what was done before it remains.
void install(const QList<AppGuide>& guides, const QString& folder);

} // namespace AppGuideSkillInstaller

} // namespace velkin
