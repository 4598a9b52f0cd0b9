#pragma once

#include "Core/AppGuides/SitePattern.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velkin {

// What a language model needs to operate one desktop or web app: where
// things are, the shortcuts of common tasks, how to drive it with the
// computer tools and what needs the person's yes first.
struct AppGuide {
    // Lowercase words joined by "-"; names the exported skill and is what the
    // settings keep for guides already introduced.
    QString id;
    QString name;
    // Other names the app goes by, matched like `name`.
    QStringList aliases;
    // Exact case as the app declares them; empty for web-only guides.
    QStringList bundleIDs;
    // Where the guide applies in a browser; empty for desktop-only apps.
    QList<SitePattern> sites;
    // Words a browser's window title shows after the page title.
    QStringList titleMarks;
    // Serves the companion's own turns only; never exported as a skill.
    bool buddyOnly = false;
    QString summary;
    // Markdown: "## Layout", "## Common tasks", "## Driving it" and
    // "## Careful", in that order; no line break at the end.
    QString body;

    bool operator==(const AppGuide&) const = default;
};

size_t qHash(const AppGuide& guide, size_t seed = 0);

} // namespace velkin
