#include "Core/Support/Log.h"

#include "Core/Support/BundleIdentity.h"

#include <gtest/gtest.h>

namespace Log = velkin::Log;

TEST(LogTest, CategoriesLiveUnderTheBundleIdentifier)
{
    EXPECT_EQ(Log::subsystem(), velkin::BundleIdentity::bundleIdentifier());
    EXPECT_EQ(velkin::BundleIdentity::bundleIdentifier(), velkin::BundleIdentity::reverseDnsPrefix() + QStringLiteral(".app"));

    const std::pair<const QLoggingCategory&, const char*> categories[] = {
        { Log::session(), "session" }, { Log::providers(), "providers" }, { Log::agents(), "agents" },
        { Log::capture(), "capture" }, { Log::audio(), "audio" },         { Log::input(), "input" },
        { Log::overlay(), "overlay" }, { Log::panel(), "panel" },         { Log::secrets(), "secrets" },
    };
    for (const auto& [category, name] : categories)
        EXPECT_EQ(QString::fromUtf8(category.categoryName()), Log::subsystem() + u'.' + QString::fromUtf8(name));
    EXPECT_EQ(QString::fromUtf8(Log::general().categoryName()), Log::subsystem());
}

TEST(LogTest, PrivateArgumentsAndURLsKeepTheirSecretsOutOfTheLog)
{
    EXPECT_EQ(Log::privateText(QStringLiteral("my bank PIN is 1234")), QStringLiteral("<private, 19 characters>"));
    EXPECT_EQ(Log::publicUrl(QUrl(QStringLiteral("https://user:pw@files.example.org/a/b.pdf?sig=secret#x"))),
              QStringLiteral("https://files.example.org/a/b.pdf"));
}
