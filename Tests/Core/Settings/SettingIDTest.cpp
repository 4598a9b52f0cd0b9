#include "Core/Settings/SettingID.h"

#include "Core/Settings/SettingsPage.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QRegularExpression>
#include <QSet>

using namespace velkin;

// The raw values are what the model writes in setting tags: each case needs
// its own kebab-case value, found again only by exact spelling.
TEST(SettingIDTest, EveryCaseHasItsOwnRawValue)
{
    const QRegularExpression kebabCase(QStringLiteral("^[a-z]+(-[a-z]+)*$"));
    QSet<QString> seen;
    for (const SettingID id : SettingIDs::allCases()) {
        const QString raw = SettingIDs::toRawValue(id);
        EXPECT_TRUE(kebabCase.match(raw).hasMatch()) << raw.toStdString();
        EXPECT_EQ(SettingIDs::fromRawValue(raw), id) << raw.toStdString();
        seen.insert(raw);
    }
    EXPECT_EQ(seen.size(), qsizetype(SettingIDs::count));
    EXPECT_EQ(SettingIDs::allCases().front(), SettingID::ShowInDock);
    EXPECT_EQ(SettingIDs::allCases().back(), SettingID::Integrations);

    EXPECT_EQ(SettingIDs::fromRawValue(u"show-in-dock"), SettingID::ShowInDock);
    EXPECT_EQ(SettingIDs::fromRawValue(u"Show-In-Dock"), std::nullopt);
    EXPECT_EQ(SettingIDs::fromRawValue(u" show-in-dock"), std::nullopt);
    EXPECT_EQ(SettingIDs::fromRawValue(u""), std::nullopt);
}

// Where each setting lives is what the companion points at: every page's
// settings, in order, and the rows whose control sits at their right edge.
TEST(SettingIDTest, PageLabelAndRowEdge)
{
    QMap<SettingsPage, QStringList> labelsByPage;
    QStringList trailing;
    for (const SettingID id : SettingIDs::allCases()) {
        labelsByPage[SettingIDs::page(id)].append(SettingIDs::label(id));
        if (SettingIDs::pointsAtTrailing(id))
            trailing.append(SettingIDs::toRawValue(id));
        EXPECT_TRUE(SettingIDs::place(id).startsWith(SettingsPages::title(SettingIDs::page(id))))
            << SettingIDs::place(id).toStdString();
    }
    EXPECT_EQ(labelsByPage[SettingsPage::Microphone], (QStringList { QStringLiteral("Input device"), QStringLiteral("Test") }));
    EXPECT_EQ(labelsByPage[SettingsPage::Shortcuts],
        (QStringList { QStringLiteral("Talk to Velkin"), QStringLiteral("Dictation") }));
    EXPECT_EQ(labelsByPage[SettingsPage::Integrations], QStringList { QStringLiteral("Integrations") });
    EXPECT_EQ(labelsByPage[SettingsPage::Agents].size(), 7);
    EXPECT_EQ(labelsByPage[SettingsPage::General].size(), 8);
    EXPECT_EQ(trailing,
        QStringLiteral("show-in-dock screen-recordings quick-peek updates memory-files forget-everything "
                       "auto-detect-language dock-cursor agent-folder always-allow-computer-use suggest-tasks "
                       "announce-wozzles updates-beside-cursor legacy-agents")
            .split(u' '));
}

TEST(SettingIDTest, VoiceAboutNamesEveryCatalogueVoice)
{
    EXPECT_EQ(SettingIDs::about(SettingID::Voice),
        QStringLiteral("the voice you answer in: Cedar, Marin, Alloy, Ash, Ballad, Coral, Echo, Sage, Shimmer, Verse"));
}
