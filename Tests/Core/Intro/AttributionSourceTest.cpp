#include "Core/Intro/AttributionSource.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace velkin;

// The raw value is what the server receives: each answer has its own and is
// found again only by exact spelling; the chip rows hold every answer once.
TEST(AttributionSourceTest, RawValuesAndRows)
{
    QSet<QString> raw;
    for (const AttributionSource source : AttributionSources::allCases()) {
        raw.insert(AttributionSources::toRawValue(source));
        EXPECT_EQ(AttributionSources::fromRawValue(AttributionSources::toRawValue(source)), source);
    }
    EXPECT_EQ(raw.size(), qsizetype(AttributionSources::count));
    EXPECT_EQ(AttributionSources::fromRawValue(u"x-twitter"), AttributionSource::XTwitter);
    EXPECT_EQ(AttributionSources::toRawValue(AttributionSource::InstagramAd), QStringLiteral("instagram-ad"));
    EXPECT_EQ(AttributionSources::label(AttributionSource::XTwitter), QStringLiteral("X/Twitter"));
    EXPECT_EQ(AttributionSources::label(AttributionSource::Friend), QStringLiteral("A friend"));
    for (const char16_t* other : { u"X-Twitter", u"xTwitter", u"", u" friend" })
        EXPECT_EQ(AttributionSources::fromRawValue(other), std::nullopt);

    QList<AttributionSource> inRows;
    QList<qsizetype> sizes;
    for (const auto& row : AttributionSources::rows()) {
        inRows += row;
        sizes.append(row.size());
    }
    EXPECT_EQ(sizes, (QList<qsizetype> { 3, 3, 3, 3, 1 }));
    const auto all = AttributionSources::allCases();
    EXPECT_EQ(inRows, QList<AttributionSource>(all.begin(), all.end()));
}
