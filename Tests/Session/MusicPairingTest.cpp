/*
 * With the music service switched off, a search tag and a pause tag both do nothing: no search or
 * control is made, the words before the tag are still spoken, and the turn ends as replied.
 */
#include "Session/SessionHarness.h"

#include <gtest/gtest.h>

using namespace velkin;
using namespace velkin::testing;
using namespace std::chrono_literals;

TEST(MusicPairingTest, WithoutMusicServicesAMusicRequestDoesNothing)
{
    for (const char* tag : { "[SPOTIFY:track:Help]", "[SPOTIFY:pause]" }) {
        SCOPED_TRACE(tag);
        SessionHarness h;
        h.services.spotify = false;
        h.model.pieces = { QStringLiteral("On it. ") + QString::fromUtf8(tag) };

        h.coordinator().submitText(QStringLiteral("play Help"));
        h.advance(3s);

        EXPECT_TRUE(h.searcher.searches.isEmpty());
        EXPECT_TRUE(h.spotify.controls.isEmpty());
        EXPECT_EQ(h.spoken(), QStringList { QStringLiteral("On it.") });
        EXPECT_EQ(h.observer.outcomes, QList<TurnOutcome> { TurnOutcome::Replied });
    }
}
