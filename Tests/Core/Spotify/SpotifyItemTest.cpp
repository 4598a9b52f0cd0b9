#include "Core/Spotify/SpotifyItem.h"
#include "Core/Spotify/SpotifyLines.h"
#include "Core/Spotify/SpotifyLinks.h"

#include <gtest/gtest.h>

using velkin::SpotifyItem;
using velkin::SpotifyKind;
using velkin::SpotifyOutcome;
namespace SpotifyLines = velkin::SpotifyLines;
namespace SpotifyLinks = velkin::SpotifyLinks;

namespace {

const QString id22 = QStringLiteral("4uLU6hMCjMI75M1A2tKUQC");

SpotifyItem item(const QString& uri)
{
    return { uri, QStringLiteral("Song"), QStringLiteral("Band") };
}

} // namespace

TEST(SpotifyItemTest, ValidUrisGiveKindIdAndPage)
{
    const SpotifyItem track = item(QStringLiteral("spotify:track:") + id22);
    EXPECT_EQ(track.kind(), SpotifyKind::Track);
    EXPECT_EQ(track.id(), id22);
    EXPECT_EQ(track.webURL(), QUrl(QStringLiteral("https://open.spotify.com/track/") + id22));

    const SpotifyItem playlist = item(QStringLiteral("spotify:playlist:") + id22);
    EXPECT_EQ(playlist.kind(), SpotifyKind::Playlist);
    EXPECT_EQ(playlist.webURL(), QUrl(QStringLiteral("https://open.spotify.com/playlist/") + id22));
}

TEST(SpotifyItemTest, InvalidUrisGiveNothing)
{
    const QString invalid[] = {
        QStringLiteral("spotify:track:") + id22.left(21),
        QStringLiteral("spotify:track:") + id22 + u'x',
        QStringLiteral("spotify:episode:") + id22,
        QStringLiteral("SPOTIFY:track:") + id22,
        QStringLiteral("spotify:TRACK:") + id22,
        QStringLiteral("spotify:track:") + id22.left(21) + u'-',
        QStringLiteral("spotify:track:") + id22.left(21) + u'"',
        QStringLiteral("spotify:track:") + id22.left(21) + QString::fromUtf8("é"),
        QStringLiteral(" spotify:track:") + id22,
        QStringLiteral("spotify:track:") + id22 + u' ',
        QStringLiteral("spotify:track:") + id22 + u'\n',
        QStringLiteral("spotify:track:") + id22 + QStringLiteral("\"\nend timeout\ndo shell script \"x"),
        QString(),
    };
    for (const auto& uri : invalid) {
        EXPECT_FALSE(SpotifyItem::isValidURI(uri)) << uri.toStdString();
        const SpotifyItem bad = item(uri);
        EXPECT_EQ(bad.kind(), std::nullopt);
        EXPECT_EQ(bad.id(), std::nullopt);
        EXPECT_EQ(bad.webURL(), std::nullopt);
    }
}

TEST(SpotifyItemTest, SearchLinksEncodeEverythingButLettersDigitsAndFourMarks)
{
    EXPECT_EQ(SpotifyLinks::encoded(u"rock & roll"), QStringLiteral("rock%20%26%20roll"));
    EXPECT_EQ(SpotifyLinks::encoded(QString::fromUtf8("Björk 東京 ٣ a-b.c_d~e")),
              QString::fromUtf8("Björk%20東京%20٣%20a-b.c_d~e"));
    EXPECT_EQ(SpotifyLinks::encoded(QString::fromUtf8("a/b?c#d%e+f😀")), QStringLiteral("a%2Fb%3Fc%23d%25e%2Bf%F0%9F%98%80"));
    EXPECT_EQ(SpotifyLinks::encoded(QString(QChar(0xD800))), std::nullopt);

    EXPECT_EQ(SpotifyLinks::searchURI(u"rock & roll")->toString(QUrl::FullyEncoded), u"spotify:search:rock%20%26%20roll");
    EXPECT_EQ(SpotifyLinks::webSearchURL(u"rock & roll")->toString(QUrl::FullyEncoded),
              u"https://open.spotify.com/search/rock%20%26%20roll");
    EXPECT_EQ(SpotifyLinks::webSearchURL(QString::fromUtf8("Björk"))->toString(), QString::fromUtf8("https://open.spotify.com/search/Björk"));
    EXPECT_EQ(SpotifyLinks::searchURI(QString(QChar(0xDC00))), std::nullopt);
}

TEST(SpotifyItemTest, OutcomeLines)
{
    for (const bool isControl : { false, true }) {
        EXPECT_EQ(SpotifyLines::after(SpotifyOutcome::Played, isControl), std::nullopt);
        EXPECT_EQ(SpotifyLines::after(SpotifyOutcome::NothingToDo, isControl), std::nullopt);
    }
    EXPECT_EQ(SpotifyLines::after(SpotifyOutcome::NotInstalled, false), QStringLiteral("Spotify isn't on this computer, so I opened it in your browser."));
    EXPECT_EQ(SpotifyLines::after(SpotifyOutcome::NotInstalled, true), QStringLiteral("Spotify isn't on this computer."));
    EXPECT_EQ(SpotifyLines::after(SpotifyOutcome::NotAllowed, false),
              QStringLiteral("It's open in Spotify. Press play, or let me start music by allowing Velkin to use Spotify's media controls."));
    EXPECT_EQ(SpotifyLines::after(SpotifyOutcome::NotAllowed, true),
              QStringLiteral("Let me control Spotify by allowing Velkin to use its media controls."));
    EXPECT_EQ(SpotifyLines::after(SpotifyOutcome::Failed, false), QStringLiteral("Spotify didn't start it, so I opened it for you."));
    EXPECT_EQ(SpotifyLines::after(SpotifyOutcome::Failed, true), QStringLiteral("Spotify didn't answer."));
}
