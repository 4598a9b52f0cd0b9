#include "Core/Intro/SurveyChipRows.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using Rows = QList<QList<AttributionSource>>;
constexpr AttributionSource a = AttributionSource::InstagramAd;
constexpr AttributionSource b = AttributionSource::Instagram;
constexpr AttributionSource c = AttributionSource::YoutubeAd;
constexpr AttributionSource d = AttributionSource::Youtube;
constexpr AttributionSource e = AttributionSource::Tiktok;

// Rows that fit stay as given; a row too wide hands its last chips on, down
// to a new last row; a chip wider than the room keeps a row to itself.
TEST(SurveyChipRowsTest, RowsTooWideHandTheirLastChipsOn)
{
    struct Case {
        const char* what;
        Rows rows;
        double room;
        double wideChip;
        Rows expected;
    };
    const Case cases[] = {
        { "three chips fill the room exactly", { { a, b, c }, { d, e } }, 320, 100, { { a, b, c }, { d, e } } },
        { "every row passes its overflow on", { { a, b, c }, { d, e } }, 250, 100, { { a, b }, { c, d }, { e } } },
        { "the last row spills into a new one", { { a }, { b, c, d } }, 250, 100, { { a }, { b, c }, { d } } },
        { "a chip wider than the room stands alone", { { a, b }, { c } }, 250, 300, { { a }, { b, c } } },
        { "no rows", {}, 250, 100, {} },
    };
    for (const Case& t : cases) {
        // Chips are 100 wide, the first one `wideChip`, 10 apart.
        const auto width = [&](AttributionSource source) { return source == a ? t.wideChip : 100.0; };
        EXPECT_EQ(SurveyChipRows::fit(t.rows, width, t.room, 10), t.expected) << t.what;
    }
}

} // namespace
} // namespace velkin
