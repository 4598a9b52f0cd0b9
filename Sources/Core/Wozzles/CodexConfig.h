#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace velkin::CodexConfig {

// The agent program's `config.toml`: the Velkin server as its model provider,
// its sandbox, everything it would do by itself switched off, and, when the
// computer helper was found, the helper as the computer tool server (and as
// the app and routine tool servers while the user is signed in).
//
// The address and the helper's path come from settings and the file system,
// so both are written as complete TOML basic strings (backslash, quote and
// every control character escaped) and the address in its fully
// percent-encoded form: no value can end its string or start a line.
QString toml(const QUrl& serverBaseURL, const std::optional<QString>& computerHelper, bool appsEnabled);

} // namespace velkin::CodexConfig
