#include "Core/Support/UuidText.h"

#include <gtest/gtest.h>

namespace UuidText = velkin::UuidText;

TEST(UuidTextTest, WritesUpperCaseAndReadsEitherCaseStrictly)
{
    const QUuid id = QUuid::fromString(u"e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
    EXPECT_EQ(UuidText::format(id), QStringLiteral("E621E1F8-C36C-495A-93FC-0C247A3E6E5F"));
    EXPECT_EQ(UuidText::compact(id), QStringLiteral("E621E1F8C36C495A93FC0C247A3E6E5F"));
    EXPECT_EQ(UuidText::parse(u"E621E1F8-C36C-495A-93FC-0C247A3E6E5F"), id);
    EXPECT_EQ(UuidText::parse(u"e621e1f8-c36c-495a-93fc-0c247a3e6e5f"), id);

    const char16_t* const bad[] = {
        u"{e621e1f8-c36c-495a-93fc-0c247a3e6e5f}",
        u"e621e1f8c36c495a93fc0c247a3e6e5f",
        u"e621e1f8-c36c-495a-93fc-0c247a3e6e5",
        u"g621e1f8-c36c-495a-93fc-0c247a3e6e5f",
        u"e621e1f8-c36c-495a_93fc-0c247a3e6e5f",
        u"",
    };
    for (const char16_t* text : bad)
        EXPECT_FALSE(UuidText::parse(text)) << QString::fromUtf16(text).toStdString();
}
