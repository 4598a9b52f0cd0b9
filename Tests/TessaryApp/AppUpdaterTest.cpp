/*
 * Checks the status text for missing and complete update entries: either entry missing gives the
 * same message, and a complete pair still reads as off.
 */
#include "TessaryApp/AppUpdater.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(AppUpdaterTest, UpdatingStaysOffAndTheLogSaysWhy)
{
    const QString feed = QStringLiteral("https://velkin.example/releases.xml");
    const QString key = QStringLiteral("k3y");
    for (const AppUpdater::Entries& incomplete : { AppUpdater::Entries {}, AppUpdater::Entries { feed, {} },
             AppUpdater::Entries { {}, key } })
        EXPECT_EQ(AppUpdater::status(incomplete), u"Updates: off, this build has no update feed and signing key");
    const QString configured = AppUpdater::status({ feed, key });
    EXPECT_TRUE(configured.startsWith(QStringLiteral("Updates: off, ") + feed)) << configured.toStdString();
    // The status names the feed but must not reveal the key.
    EXPECT_FALSE(configured.contains(key));
}

} // namespace
} // namespace velkin
