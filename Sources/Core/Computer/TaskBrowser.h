#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Which browser hosts an actor's own browser window, and how its address bar
// is recognised.
namespace velkin::TaskBrowser {

// Bundle identifiers, in order of preference.
const QStringList& supported();
// Accessibility labels of a browser's address bar.
const QStringList& addressBarLabels();

// Whether the identifier is one of `supported`, ignoring case.
bool isSupported(const std::optional<QString>& bundleID);

// The default browser when it is supported (without asking `isInstalled`),
// else the first supported browser installed; spelled as in `supported`.
std::optional<QString> choose(const std::optional<QString>& defaultBrowser,
    const std::function<bool(const QString& bundleID)>& isInstalled);

} // namespace velkin::TaskBrowser
