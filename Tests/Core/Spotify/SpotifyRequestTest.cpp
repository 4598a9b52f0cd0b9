#include "Core/Spotify/SpotifyRequest.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

SpotifyRequest play(SpotifyKind kind, const QString& query)
{
    return { SpotifyRequest::Play { kind, query } };
}

SpotifyRequest control(SpotifyControl control)
{
    return { SpotifyRequest::Control { control } };
}

} // namespace

TEST(SpotifyRequestTest, ParsesControlsAndSearches)
{
    const struct {
        QString text;
        std::optional<SpotifyRequest> request;
    } cases[] = {
        { QStringLiteral(" PAUSE\t"), control(SpotifyControl::Pause) },
        { QStringLiteral("Resume"), control(SpotifyControl::Resume) },
        { QStringLiteral("next"), control(SpotifyControl::Next) },
        { QStringLiteral("previous"), control(SpotifyControl::Previous) },
        { QStringLiteral("pause:"), std::nullopt },
        { QStringLiteral("stop"), std::nullopt },
        // Line breaks are not blanks here.
        { QStringLiteral("pause\n"), std::nullopt },
        { QStringLiteral("TRACK:  Bohemian Rhapsody "), play(SpotifyKind::Track, QStringLiteral("Bohemian Rhapsody")) },
        { QStringLiteral("artist:Nina Simone"), play(SpotifyKind::Artist, QStringLiteral("Nina Simone")) },
        { QStringLiteral(" playlist :Focus: Deep Work"), play(SpotifyKind::Playlist, QStringLiteral("Focus: Deep Work")) },
        { QStringLiteral("album:\tx\n"), play(SpotifyKind::Album, QStringLiteral("x\n")) },
        { QStringLiteral("album:   "), std::nullopt },
        { QStringLiteral("song:Yesterday"), std::nullopt },
        { QStringLiteral(":Yesterday"), std::nullopt },
        { QString(), std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpotifyRequest::parse(c.text), c.request) << c.text.toStdString();
}

TEST(SpotifyRequestTest, CutsTheSearchTextToTwoHundredCharacters)
{
    const auto plain = SpotifyRequest::parse(QStringLiteral("track:") + QString(250, u'a'));
    ASSERT_TRUE(plain);
    EXPECT_EQ(std::get<SpotifyRequest::Play>(plain->value).query, QString(200, u'a'));

    // Characters as the user sees them: a letter with a combining accent is one.
    const QString accented = QString::fromUtf16(u"e\u0301");
    const auto combined = SpotifyRequest::parse(QStringLiteral("track:") + accented.repeated(250));
    ASSERT_TRUE(combined);
    EXPECT_EQ(std::get<SpotifyRequest::Play>(combined->value).query, accented.repeated(200));
}

TEST(SpotifyRequestTest, RawValuesInOrder)
{
    QStringList raw;
    for (const SpotifyKind kind : SpotifyKinds::allCases()) {
        raw.append(toString(kind));
        EXPECT_EQ(spotifyKindFromString(toString(kind)), kind);
    }
    for (const SpotifyControl control : SpotifyControls::allCases()) {
        raw.append(toString(control));
        EXPECT_EQ(spotifyControlFromString(toString(control)), control);
    }
    EXPECT_EQ(raw.join(u','), u"track,album,artist,playlist,pause,resume,next,previous");
    EXPECT_FALSE(spotifyKindFromString(u"Track"));
}
