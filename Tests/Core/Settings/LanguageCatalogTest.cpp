#include "Core/Settings/LanguageCatalog.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(LanguageCatalogTest, OnlyAnExactCodeOfTheCatalogueIsKept)
{
    EXPECT_EQ(LanguageCatalog::languages().size(), 50);
    EXPECT_EQ(LanguageCatalog::language(QStringLiteral("sv")).code, u"sv");
    for (const char* other : { "SV", "en-GB", "xx", "" })
        EXPECT_EQ(LanguageCatalog::language(QString::fromLatin1(other)).code, u"en") << other;
}

} // namespace
} // namespace velkin
