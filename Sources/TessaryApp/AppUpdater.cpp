/*
 * Turns the two entries compiled into the build into the line logged about updating.
 */
#include "TessaryApp/AppUpdater.h"

namespace velkin {

AppUpdater::Entries AppUpdater::ofThisBuild()
{
    return Entries { QStringLiteral(VELKIN_UPDATE_FEED), QStringLiteral(VELKIN_UPDATE_PUBLIC_KEY) };
}

QString AppUpdater::status(const Entries& entries)
{
    // One missing entry is enough: a feed without a key reads as not set up.
    if (entries.feed.isEmpty() || entries.publicKey.isEmpty())
        return QStringLiteral("Updates: off, this build has no update feed and signing key");
    return QStringLiteral("Updates: off, %1 is configured but this system has no update framework; "
                          "releases come through its packages")
        .arg(entries.feed);
}

} // namespace velkin
