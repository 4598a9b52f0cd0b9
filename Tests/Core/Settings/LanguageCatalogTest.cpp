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

TEST(LanguageCatalogTest, SearchFindsEnglishAndOwnNamesBlindToCaseAndAccents)
{
    const auto codes = [](const QString& query) {
        QStringList found;
        for (const Language& language : LanguageCatalog::matches(query))
            found.append(language.code);
        return found;
    };
    EXPECT_EQ(codes(QStringLiteral("espanol")), QStringList { QStringLiteral("es") });
    EXPECT_EQ(codes(QStringLiteral(" \t\n")).size(), 50);
    EXPECT_EQ(codes(QStringLiteral("MELAYU")), QStringList { QStringLiteral("ms") });
    EXPECT_EQ(codes(QStringLiteral("中文")), QStringList { QStringLiteral("zh") });
    EXPECT_EQ(codes(QStringLiteral("sv")), QStringList { QStringLiteral("sv") }) << "through Svenska";
    EXPECT_EQ(codes(QStringLiteral("ms")), QStringList()) << "codes are not searched";
}

} // namespace
} // namespace velkin
