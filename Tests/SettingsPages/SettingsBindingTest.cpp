#include "SettingsFixture.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace velkin {
namespace {

using SettingsBindingTest = SettingsFixture;

// Every property a page reads, read and written from QML as a view would:
// a type QML cannot read, or a property that is not there, is a warning.
constexpr char binder[] = R"(
import QtQml
import Velkin.SettingsPages

QtObject {
    required property SettingsModel model
    property var seen: [
        model.page, model.pages.rowCount(), model.hoveredPage, model.highlightedSetting, model.highlightedAt,
        model.highlightToken, model.scrollRequests, model.drawsStatically, model.userName, model.version,
        model.build, model.footer, model.signedIn, model.accountLabel, model.accountMonogram,
        model.showsInDock, model.canShowInDock, model.dockNote, model.showsInScreenRecordings,
        model.canHideFromScreenRecordings, model.screenRecordingsNote, model.quickPeekOnHover,
        model.updateState === SettingsModel.UpdateState.Idle, model.updateLine, model.downloadURL, model.whatsNewURL,
        model.whatsAppURL, model.redditURL, model.canReportProblem, model.diagnosticsCopied,
        model.isAskingToForget, model.isForgetting, model.memoryFailure, model.canUseMemory,
        model.speechRate, model.speeds.rowCount(), model.voiceID, model.samplingVoiceID, model.voices.rowCount(),
        model.inputDevices.rowCount(), model.selectedDeviceUID, model.micTest === SettingsModel.MicTest.Idle,
        model.autoDetectLanguage, model.dictationLanguage, model.languageQuery, model.languages.rowCount(),
        model.customWords.rowCount(), model.newWord, model.wordShakes, model.shortcuts.rowCount(),
        model.recordingAction, model.buddyColorHex, model.cursorColours.rowCount(), model.dockCursor,
        model.agentFolderLabel, model.usesDefaultAgentFolder, model.agentFolderProblem,
        model.agentAlwaysAllowComputerUse, model.agentSuggestTasks, model.agentSpeakOnStartFinish,
        model.agentShowUpdatesBesideCursor, model.showsLegacyAgents, model.integrationQuery,
        model.integrationCaption, model.canConnectApps, model.connectors.rowCount(),
        model.connectedConnectors.rowCount(), model.hoveredConnector, model.customConnectors.rowCount(),
        model.canAddCustomConnector, model.customCard.open, model.customCard.name, model.customCard.nameError,
        model.obsidianCard.open, model.obsidianCard.vaults.rowCount(), model.litBars(new Date()),
        model.ringOpacity(new Date(), false)
    ]
    Component.onCompleted: {
        model.page = "dictation"
        model.languageQuery = "espa"
        model.newWord = "Kubernetes"
        model.addWord()
        model.startRecording("pushToTalk")
        model.reportPageViewport(Qt.rect(0, 0, 800, 600))
    }
}
)";

TEST_F(SettingsBindingTest, ViewsReadAndWriteEveryPropertyWithoutAWarning)
{
    QQmlEngine engine;
    QStringList warnings;
    QObject::connect(&engine, &QQmlEngine::warnings, [&warnings](const QList<QQmlError>& errors) {
        for (const QQmlError& error : errors)
            warnings.append(error.toString());
    });
    QQmlComponent component(&engine);
    component.setData(binder, QUrl(QStringLiteral("qrc:/SettingsBinding.qml")));
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    std::unique_ptr<QObject> view(
        component.createWithInitialProperties({ { QStringLiteral("model"), QVariant::fromValue(&model()) } }));
    ASSERT_TRUE(view) << component.errorString().toStdString();
    EXPECT_EQ(warnings, QStringList());
    EXPECT_EQ(model().page(), SettingsPage::Dictation);
    EXPECT_EQ(model().languages()->rowCount(), 1);
    EXPECT_EQ(settings.customWords(), QStringList { QStringLiteral("Kubernetes") });
    EXPECT_EQ(model().recordingAction(), ShortcutAction::PushToTalk);

    const QHash<int, QByteArray> roles = model().shownConnectorRows()->roleNames();
    EXPECT_TRUE(roles.values().contains("accounts"));
}

} // namespace
} // namespace velkin
