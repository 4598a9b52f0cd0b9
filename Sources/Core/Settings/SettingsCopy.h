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

} // namespace velkin::SettingsCopy
