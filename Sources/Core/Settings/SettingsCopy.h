#pragma once

#include "Core/Settings/AppRelease.h"

#include <QString>
#include <QUrl>

#include <optional>

// The version, update, diagnostics and problem-report texts of the settings
// window. Build numbers are plain decimal integers.
namespace velkin::SettingsCopy {

// "You're on version 1.2 (34)."
QString versionLine(const QString& version, qint64 build);
// "Velkin 1.2 (34)": the sidebar's footer.
QString footer(const QString& version, qint64 build);
// The update row once a check has answered.
QString updateLine(const AppRelease::Answer& answer);
// One line for the support team: "Velkin 1.2 (34) · <system> · server
// reachable · <host>", with "unreachable" when the server did not answer.
// `system` names the operating system and its version.
QString diagnostics(const QString& version, qint64 build, const QString& system, bool serverReachable,
                    const QString& serverHost);
// A mail to the support address with the subject "Velkin problem" and the
// diagnostics under a dash; nothing when no address can be formed.
std::optional<QUrl> reportMailURL(const QString& address, const QString& diagnostics);

// What the Agents page's "Files & Folders" row tells on this desktop, which
// has no privacy settings for files and folders to open.
inline constexpr QStringView filesAndFoldersTitle = u"Files & Folders";
inline constexpr QStringView filesAndFoldersNote
    = u"Linux has no privacy settings for files and folders: agents can open every file and folder your user "
      u"account can open. What your account can open is set by each file's permissions in the file manager.";

} // namespace velkin::SettingsCopy
