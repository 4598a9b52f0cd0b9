/*
 * Carries the process from launch to quit around one composition root. The constructor only
 * connects the sources of events: the single-instance socket, quit signals, the application's quit
 * and the loss of the display. didFinishLaunching() then migrates older data, makes the services
 * the composition root is built from, and starts it. Until that has happened m_composition is
 * null, so the handlers check it before they pass anything on.
 */
#include "TessaryApp/AppDelegate.h"

#include "Capture/PortalScreenCast.h"
#include "Connectors/KeychainConnectorSecrets.h"
#include "Core/Settings/AppSettings.h"
#include "Core/Settings/BrandMigration.h"
#include "Core/Stores/FileChatArchive.h"
#include "Core/Support/BundleIdentity.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"
#include "Core/Support/Overloaded.h"
#include "Desktop/DisplayLoss.h"
#include "Desktop/DisplaySession.h"
#include "HTTP/NetworkLoader.h"
#include "Home/Notch/QtStatusTray.h"
#include "Platform/DesktopPermissions.h"
#include "Platform/KeychainSessionStore.h"
#include "TessaryApp/Composition.h"
#include "TessaryApp/QuitSignals.h"
#include "TessaryApp/SingleInstance.h"
#include "TessaryApp/WidgetDialogs.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFileInfo>

namespace velkin {

AppDelegate::AppDelegate(std::unique_ptr<SingleInstance> instance, std::optional<QString> link, QObject* parent)
    : QObject(parent)
    , m_instance(std::move(instance))
    , m_link(std::move(link))
{
    // Messages can arrive from here on, before the composition root exists; received() deals with
    // that.
    connect(m_instance.get(), &SingleInstance::received, this, &AppDelegate::received);
    // A signal ends in the ordinary quit of the event loop, so aboutToQuit is still emitted and
    // willTerminate() runs.
    m_quitSignals = std::make_unique<QuitSignals>([](int) { QCoreApplication::quit(); });
    connect(qApp, &QCoreApplication::aboutToQuit, this, &AppDelegate::willTerminate);
    // The keyring's last write is left behind: it needs the event loop.
    DisplayLoss::install([this] {
        if (m_composition)
            m_composition->displayLost();
    });
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::didFinishLaunching()
{
    // Before anything reads the settings or the data folder.
    const QString dataFolder = migrateFromOlderName();
    qCInfo(Log::session()).noquote() << QStringLiteral("Velkin launching");
    if (const std::optional<QString> session = DisplaySession::current().logLine(PortalScreenCast::pipeWireListens()))
        qCInfo(Log::session()).noquote() << *session;
    // The helpers that hear from the application (the scrim) know it by
    // this name.
    const QString name = BundleIdentity::bundleIdentifier();
    QDBusConnection bus = QDBusConnection::sessionBus();
    // A missing bus or a name already taken is only logged; the launch goes on without it.
    if (!bus.isConnected() || !bus.registerService(name))
        qCWarning(Log::session()).noquote() << QStringLiteral("The session bus name %1 could not be taken").arg(name);

    m_urlSession = std::make_shared<NetworkLoader>();
    // Both keyring stores build their service names on the bundle identifier, told apart by the
    // suffixes .session and .connector.
    m_sessionStore
        = std::make_unique<KeychainSessionStore>(name + QStringLiteral(".session"), QStringLiteral("default"));
    m_connectorSecrets = std::make_unique<KeychainConnectorSecrets>(name + QStringLiteral(".connector"));
    // The older name's session is adopted in the background: the launch does not wait for it, and
    // the composition root may start before it is done.
    detach(m_sessionStore->adoptLegacy(BrandMigration::legacyBundleID() + QStringLiteral(".session")), this,
        Log::secrets());
    m_permissions = std::make_unique<DesktopPermissions>(
        DesktopPermissions::Dependencies { m_sleeper, bus },
        DesktopPermissions::Config { qEnvironmentVariable("DISPLAY") });
    // A speech-to-text service standing in for both real ones, as tests of
    // the whole program stand one up on this machine.
    const QUrl speechToText(qEnvironmentVariable("TESSARY_SPEECH_TO_TEXT_URL"));
    // The composition root is built from objects this class owns. It is declared after them in the
    // header, so it is destroyed before them; keep that order when adding a member it uses.
    m_composition = std::make_unique<Composition>(Composition::Environment {
        .settings = AppSettings::shared(),
        .sessionStore = *m_sessionStore,
        .connectorSecrets = *m_connectorSecrets,
        .dataFolder = dataFolder,
        .helpersFolder = QCoreApplication::applicationDirPath(),
        .executable = QCoreApplication::applicationFilePath(),
        .permissions = *m_permissions,
        .urlSession = m_urlSession,
        .statusTray = std::make_unique<QtStatusTray>(),
        .deepgramURL = speechToText,
        .elevenLabsURL = speechToText,
        .dialogs = std::make_shared<WidgetDialogs>(),
    });
    m_composition->start();
    // The link is opened only once the composition root has started, and the exchange empties
    // m_link so that it is opened once.
    if (const std::optional<QString> link = std::exchange(m_link, std::nullopt))
        m_composition->openLink(*link);
}

QString AppDelegate::migrateFromOlderName()
{
    // The older data folder is looked for beside the new one: for /a/b/New it is /a/b/ followed by
    // the legacy folder name. The older preferences are found from the path of the present ones in
    // the same way, by a helper.
    const QString dataFolder = FileChatArchive::defaultDirectory();
    PreferencesStore& preferences = AppSettings::shared().store();
    return BrandMigration::run({
        .preferences = preferences,
        .legacyPreferences
        = BrandMigration::readLegacyPreferences(BrandMigration::legacyPreferencesPath(preferences.filePath())),
        .dataFolder = dataFolder,
        .legacyDataFolder = QFileInfo(dataFolder).path() + u'/' + BrandMigration::legacyFolderName.toString(),
        .moveFolder = BrandMigration::moveFolder,
    });
}

void AppDelegate::received(const InstanceMessage& message)
{
    // A request that comes before the composition root is made is dropped, not queued.
    if (!m_composition)
        return;
    // There is one function for each kind of message and no catch-all, so a new kind does not
    // compile until it is handled here.
    std::visit(Overloaded {
                   [this](const InstanceMessage::OpenHome&) { m_composition->openHomeFromDock(); },
                   [this](const InstanceMessage::OpenLink& open) { m_composition->openLink(open.link); },
               },
        message.value);
}

void AppDelegate::willTerminate()
{
    // Quit may come before didFinishLaunching() has run, hence both checks. The composition root
    // ends first, so that a session write it causes falls within the two seconds given to the
    // keyring below.
    if (m_composition)
        m_composition->willTerminate();
    // A sign-in or sign-out of the last moments still reaches the keyring.
    if (m_sessionStore)
        m_sessionStore->finishWriting(std::chrono::seconds(2));
}

} // namespace velkin
