#pragma once

#include "Core/Computer/ComputerApp.h"
#include "Core/Computer/ComputerError.h"

#include <QList>
#include <QStringView>

#include <optional>
#include <variant>

// Resolves the app a model named (a name or a bundle identifier) against the
// running apps: exactly first, then by the start of the name.
namespace velkin::AppMatcher {

// A bundle identifier equal to the name as written, else a name equal to it
// without a ".app" ending; case ignored, spaces and tabs trimmed.
std::optional<ComputerApp> exactMatch(QStringView name, const QList<ComputerApp>& apps);

// The exact match, else the one app whose name begins with the text; fails
// with AppNotRunning or AmbiguousApp (naming the first two by name order).
std::variant<ComputerApp, ComputerError> match(QStringView name, const QList<ComputerApp>& apps);

} // namespace velkin::AppMatcher
