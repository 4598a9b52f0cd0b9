#pragma once

#include <QString>

namespace velkin::AppUpdater {

// The two entries a build needs for updating itself: where releases are
// announced, and the key their signatures are checked with.
struct Entries {
    QString feed;
    QString publicKey;

    bool operator==(const Entries&) const = default;
};

// The entries this build was configured with (VELKIN_UPDATE_FEED and
// VELKIN_UPDATE_PUBLIC_KEY at configure time); empty by default.
Entries ofThisBuild();

// What the log says about updating at start. This system has no update
// framework, so updating stays off either way: without both entries because
// updating is not set up, with them because releases arrive through the
// system's packages.
QString status(const Entries& entries);

} // namespace velkin::AppUpdater
