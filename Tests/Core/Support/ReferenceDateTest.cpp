#include "Core/Support/ReferenceDate.h"

#include <gtest/gtest.h>

#include <limits>

namespace velkin {
namespace {

TEST(ReferenceDateTest, CountsSecondsFromTheStartOf2001InUTC)
{
    const QDateTime start(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    EXPECT_EQ(ReferenceDate::seconds(start), 0.0);
    EXPECT_EQ(ReferenceDate::seconds(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC)), -978307200.0);
    EXPECT_EQ(ReferenceDate::date(1.5), start.addMSecs(1500));
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(1797000000123, Qt::UTC);
    EXPECT_EQ(ReferenceDate::date(ReferenceDate::seconds(now)), now);
}

TEST(ReferenceDateTest, RefusesNumbersNoStoredDateReaches)
{
    for (const double seconds : { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
             -std::numeric_limits<double>::infinity(), 1e14, -1e14 })
        EXPECT_EQ(ReferenceDate::date(seconds), std::nullopt) << seconds;
}

} // namespace
} // namespace velkin
