#include "Core/Settings/AppSettings.h"

#include "Core/JSON/JSONText.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using velkin::AppSettings;
using velkin::JSONValue;
using velkin::PreferencesStore;

namespace {

class AppSettingsTest : public ::testing::Test {
protected:
    QString path() const { return m_folder.filePath(QStringLiteral("preferences.json")); }

    JSONValue::Object fileContents() const
    {
        QFile file(path());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return *velkin::JSONText::read(file.readAll()).object();
    }

    QTemporaryDir m_folder;
    PreferencesStore m_store { path() };
    AppSettings m_settings { m_store };
};

} // namespace

TEST_F(AppSettingsTest, AFreshStoreReadsTheDefaults)
{
    const AppSettings& s = m_settings;
    EXPECT_FALSE(s.dockCursor());
    EXPECT_TRUE(s.buddyAlwaysVisible());
    EXPECT_FALSE(s.speechMuted());
    EXPECT_EQ(s.speechRate(), 1.0);
    EXPECT_EQ(s.voice(), QStringLiteral("marin"));
    EXPECT_EQ(s.dictationLanguage(), QStringLiteral("en"));
    EXPECT_EQ(s.buddyStyle(), QStringLiteral("dreamyCloud"));
    EXPECT_EQ(s.buddyColorHex(), QStringLiteral("#3380FF"));
    EXPECT_EQ(s.openRouterModelId(), QStringLiteral("anthropic/claude-sonnet-4.6"));
    EXPECT_EQ(s.elevenLabsVoiceId(), QStringLiteral("96r22Pob9EynKs9ctFEF"));
    for (bool flag : { s.showsInDock(), s.showsInScreenRecordings(), s.quickPeekOnHover(), s.autoDetectLanguage(),
                       s.agentSuggestTasks(), s.agentSpeakOnStartFinish(), s.agentShowUpdatesBesideCursor() })
        EXPECT_TRUE(flag);
    for (bool flag : { s.hasCompletedIntro(), s.hasFinishedIdleHint(), s.hasCompletedPermissions(), s.hasCompletedTour(),
                       s.hasMadeStarterWozzles(), s.agentAlwaysAllowComputerUse(), s.showsLegacyAgents() })
        EXPECT_FALSE(flag);
    for (const auto& text : { s.permissionStage(), s.microphoneDeviceUID(), s.agentFolder(), s.accountEmail(),
                              s.accountName(), s.shortcut(QStringLiteral("pushToTalk")) })
        EXPECT_EQ(text, std::nullopt);
    for (const auto& list : { s.requestedPermissions(), s.customWords(), s.introducedAppGuides() })
        EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(s.homeSize(), std::nullopt);
    EXPECT_EQ(s.serverBaseURL(), QUrl(AppSettings::defaultServerURL()));
    EXPECT_TRUE(s.serverBaseURL().isValid());
    EXPECT_TRUE(fileContents().empty()) << "registering defaults writes nothing";
}

TEST_F(AppSettingsTest, EachWriteIsStoredUnderThePropertysNameAndSurvivesARestart)
{
    auto& s = m_settings;
    using Write = std::function<void()>;
    const std::pair<const char*, Write> writes[] = {
        { "openRouterModelId", [&] { s.setOpenRouterModelId(QStringLiteral("m")); } },
        { "elevenLabsVoiceId", [&] { s.setElevenLabsVoiceId(QStringLiteral("v")); } },
        { "dockCursor", [&] { s.setDockCursor(true); } },
        { "buddyColorHex", [&] { s.setBuddyColorHex(QStringLiteral("#FF0000")); } },
        { "buddyStyle", [&] { s.setBuddyStyle(QStringLiteral("puffPals")); } },
        { "speechMuted", [&] { s.setSpeechMuted(true); } },
        { "hasCompletedIntro", [&] { s.setHasCompletedIntro(true); } },
        { "hasFinishedIdleHint", [&] { s.setHasFinishedIdleHint(true); } },
        { "hasCompletedPermissions", [&] { s.setHasCompletedPermissions(true); } },
        { "permissionStage", [&] { s.setPermissionStage(QStringLiteral("microphone")); } },
        { "requestedPermissions", [&] { s.setRequestedPermissions({ QStringLiteral("screen") }); } },
        { "hasCompletedTour", [&] { s.setHasCompletedTour(true); } },
        { "hasMadeStarterWozzles", [&] { s.setHasMadeStarterWozzles(true); } },
        { "microphoneDeviceUID", [&] { s.setMicrophoneDeviceUID(QStringLiteral("usb-1")); } },
        { "showsInDock", [&] { s.setShowsInDock(false); } },
        { "showsInScreenRecordings", [&] { s.setShowsInScreenRecordings(false); } },
        { "quickPeekOnHover", [&] { s.setQuickPeekOnHover(false); } },
        { "speechRate", [&] { s.setSpeechRate(1.25); } },
        { "voice", [&] { s.setVoice(QStringLiteral("cedar")); } },
        { "autoDetectLanguage", [&] { s.setAutoDetectLanguage(false); } },
        { "dictationLanguage", [&] { s.setDictationLanguage(QStringLiteral("de")); } },
        { "customWords", [&] { s.setCustomWords({ QStringLiteral("Velkin"), QStringLiteral("QCoro") }); } },
        { "agentFolder", [&] { s.setAgentFolder(QStringLiteral("/home/u/agents")); } },
        { "agentAlwaysAllowComputerUse", [&] { s.setAgentAlwaysAllowComputerUse(true); } },
        { "agentSuggestTasks", [&] { s.setAgentSuggestTasks(false); } },
        { "agentSpeakOnStartFinish", [&] { s.setAgentSpeakOnStartFinish(false); } },
        { "agentShowUpdatesBesideCursor", [&] { s.setAgentShowUpdatesBesideCursor(false); } },
        { "showsLegacyAgents", [&] { s.setShowsLegacyAgents(true); } },
        { "accountEmail", [&] { s.setAccountEmail(QStringLiteral("a@example.org")); } },
        { "accountName", [&] { s.setAccountName(QStringLiteral("Ada")); } },
        { "introducedAppGuides", [&] { s.setIntroducedAppGuides({ QStringLiteral("figma") }); } },
        { "homeSize", [&] { s.setHomeSize(QSizeF(800, 600)); } },
        { "screenCastRestoreToken", [&] { s.setScreenCastRestoreToken(QStringLiteral("5d0c6e21")); } },
        { "shortcut.dictate", [&] { s.setShortcut(QStringLiteral("{\"key\":\"d\"}"), QStringLiteral("dictate")); } },
    };
    for (const auto& [key, write] : writes) {
        const auto before = fileContents().size();
        write();
        const auto after = fileContents();
        EXPECT_EQ(after.size(), before + 1) << key;
        EXPECT_TRUE(after.contains(QString::fromUtf8(key))) << key;
    }

    PreferencesStore restartedStore(path());
    const AppSettings restarted(restartedStore);
    EXPECT_TRUE(restarted.dockCursor());
    EXPECT_EQ(restarted.buddyStyle(), QStringLiteral("puffPals"));
    EXPECT_EQ(restarted.speechRate(), 1.25);
    EXPECT_EQ(restarted.customWords(), QStringList({ QStringLiteral("Velkin"), QStringLiteral("QCoro") }));
    EXPECT_EQ(restarted.agentFolder(), QStringLiteral("/home/u/agents"));
    EXPECT_FALSE(restarted.showsInDock());
    EXPECT_EQ(restarted.homeSize(), QSizeF(800, 600));
    EXPECT_EQ(restarted.shortcut(QStringLiteral("dictate")), QStringLiteral("{\"key\":\"d\"}"));
    EXPECT_EQ(fileContents().at(QStringLiteral("speechRate")), JSONValue(1.25));
    EXPECT_EQ(fileContents().at(QStringLiteral("dockCursor")), JSONValue(true));
}

TEST_F(AppSettingsTest, TheOlderVisibilityChoiceCountsUntilDockCursorIsWritten)
{
    m_store.setValue(QStringLiteral("buddyAlwaysVisible"), false);
    EXPECT_TRUE(m_settings.dockCursor());
    EXPECT_FALSE(m_settings.buddyAlwaysVisible());

    m_settings.setBuddyAlwaysVisible(false);
    EXPECT_EQ(fileContents().at(QStringLiteral("dockCursor")), JSONValue(true));
    EXPECT_EQ(fileContents().at(QStringLiteral("buddyAlwaysVisible")), JSONValue(false));

    m_settings.setBuddyAlwaysVisible(true);
    EXPECT_FALSE(m_settings.dockCursor());
    EXPECT_TRUE(m_settings.buddyAlwaysVisible()) << "the older key is no longer consulted";
}

TEST_F(AppSettingsTest, StoredValuesOfTheWrongShapeReadAsAbsentOrDefault)
{
    const auto write = [&](const char* key, JSONValue value) { m_store.setValue(QString::fromUtf8(key), std::move(value)); };
    const std::pair<JSONValue, std::optional<QSizeF>> sizes[] = {
        { JSONValue::array({ 800, 600 }), QSizeF(800, 600) },
        { JSONValue::array({ 800, 600, 1 }), std::nullopt },
        { JSONValue::array({ 800 }), std::nullopt },
        { JSONValue::array({ 800, QStringLiteral("600") }), std::nullopt },
        { JSONValue(QStringLiteral("800x600")), std::nullopt },
    };
    for (const auto& [stored, size] : sizes) {
        write("homeSize", stored);
        EXPECT_EQ(m_settings.homeSize(), size);
    }

    for (const char* bad : { "not a url", "", "relative/path", "ftp://files.example.org/", "https://" }) {
        write("serverURL", QString::fromUtf8(bad));
        EXPECT_EQ(m_settings.serverBaseURL(), QUrl(AppSettings::defaultServerURL())) << bad;
    }
    write("serverURL", QStringLiteral("http://127.0.0.1:8080/"));
    EXPECT_EQ(m_settings.serverBaseURL(), QUrl(QStringLiteral("http://127.0.0.1:8080/")));

    write("customWords", JSONValue::array({ QStringLiteral("a"), 2 }));
    EXPECT_TRUE(m_settings.customWords().isEmpty());
    write("voice", 3);
    EXPECT_EQ(m_settings.voice(), QStringLiteral("marin"));
    write("permissionStage", true);
    EXPECT_EQ(m_settings.permissionStage(), std::nullopt);

    m_store.remove(QStringLiteral("openRouterModelId"));
    EXPECT_EQ(m_settings.openRouterModelId(), QStringLiteral("anthropic/claude-sonnet-4.6"));
}

TEST_F(AppSettingsTest, RemovingShortcutsAndTheAccountTouchesNothingElse)
{
    m_settings.setShortcut(QStringLiteral("{}"), QStringLiteral("pushToTalk"));
    m_settings.setShortcut(std::nullopt, QStringLiteral("pushToTalk"));
    EXPECT_EQ(m_settings.shortcut(QStringLiteral("pushToTalk")), std::nullopt);
    EXPECT_FALSE(m_store.contains(AppSettings::Key::shortcut(QStringLiteral("pushToTalk"))));

    m_settings.setAccountEmail(QStringLiteral("a@example.org"));
    m_settings.setAccountName(QStringLiteral("Ada"));
    m_settings.setVoice(QStringLiteral("cedar"));
    m_settings.clearAccount();
    EXPECT_EQ(m_settings.accountEmail(), std::nullopt);
    EXPECT_EQ(m_settings.accountName(), std::nullopt);
    EXPECT_EQ(fileContents(), (JSONValue::Object { { QStringLiteral("voice"), QStringLiteral("cedar") } }));

    m_settings.setAgentFolder(std::nullopt);
    EXPECT_FALSE(m_store.contains(QStringLiteral("agentFolder")));
}
