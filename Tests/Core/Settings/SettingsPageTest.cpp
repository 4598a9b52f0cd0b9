#include "Core/Settings/SettingsPage.h"

#include <gtest/gtest.h>

using namespace velkin;

TEST(SettingsPageTest, SidebarOrderSectionsAndNames)
{
    using Section = SettingsPages::Section;
    const struct {
        const char16_t* raw;
        Section section;
        const char16_t* title;
    } pages[] = {
        { u"general", Section::Top, u"General" },
        { u"voice", Section::Tessary, u"Voice" },
        { u"microphone", Section::Tessary, u"Microphone" },
        { u"dictation", Section::Tessary, u"Dictation" },
        { u"shortcuts", Section::Tessary, u"Shortcuts" },
        { u"cursor", Section::Tessary, u"Cursor" },
        { u"agents", Section::Work, u"Agents" },
        { u"integrations", Section::Work, u"Integrations" },
    };
    const auto all = SettingsPages::allCases();
    ASSERT_EQ(all.size(), std::size(pages));
    for (std::size_t i = 0; i < all.size(); ++i) {
        const QString raw = QString::fromUtf16(pages[i].raw);
        EXPECT_EQ(SettingsPages::toRawValue(all[i]), raw);
        EXPECT_EQ(SettingsPages::fromRawValue(raw), all[i]);
        EXPECT_EQ(SettingsPages::section(all[i]), pages[i].section) << raw.toStdString();
        EXPECT_EQ(SettingsPages::title(all[i]), QString::fromUtf16(pages[i].title));
        EXPECT_FALSE(SettingsPages::subtitle(all[i]).isEmpty());
        EXPECT_FALSE(SettingsPages::symbol(all[i]).isEmpty());
    }
    EXPECT_EQ(SettingsPages::fromRawValue(u"General"), std::nullopt);
    EXPECT_EQ(SettingsPages::label(Section::Top), std::nullopt);
    EXPECT_EQ(SettingsPages::label(Section::Tessary), QStringLiteral("VELKIN"));
    EXPECT_EQ(SettingsPages::label(Section::Work), QStringLiteral("WORK"));
    EXPECT_EQ(SettingsPages::subtitle(SettingsPage::Agents), QStringLiteral("Where agents work and how much rope they get."));
}
