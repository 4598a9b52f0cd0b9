/*
 * Turns reachability news from one of two sources into a single boolean, which report() passes on
 * only when it flips. start() tries Qt's source and turns to D-Bus when that one cannot be used,
 * so one source feeds a watch at a time. Answers that come later remember the generation they were
 * asked under; start() and stop() both raise it, so an answer meant for an ended watch is dropped.
 * With an unconnected bus the callback can run inside start(), so it has to be set before that
 * call.
 */
#include "Platform/NetworkWatch.h"

#include "Core/Support/Log.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QNetworkInformation>
#include <QPointer>

namespace velkin {

namespace {

const QString managerService = QStringLiteral("org.freedesktop.NetworkManager");
const QString managerPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString managerInterface = QStringLiteral("org.freedesktop.NetworkManager");

// NetworkManager's state of full connectivity (NM_STATE_CONNECTED_GLOBAL).
constexpr uint connectedGlobal = 70;

// Online alone counts: Unknown, Disconnected, Local and Site all read as offline.
bool reachesTheInternet(QNetworkInformation::Reachability reachability)
{
    return reachability == QNetworkInformation::Reachability::Online;
}

} // namespace

NetworkWatch::NetworkWatch(Config config, QObject* parent)
    : QObject(parent)
    , m_config(std::move(config))
{
}

NetworkWatch::~NetworkWatch() = default;

void NetworkWatch::start()
{
    if (m_isWatching)
        return;
    m_isWatching = true;
    ++m_generation;
    if (m_config.useNetworkInformation && watchNetworkInformation())
        return;
    watchNetworkManager();
}

void NetworkWatch::stop()
{
    if (!m_isWatching)
        return;
    m_isWatching = false;
    ++m_generation;
    if (QNetworkInformation* information = QNetworkInformation::instance())
        disconnect(information, nullptr, this, nullptr);
    // Set only on the NetworkManager route, so it also tells whether there is a StateChanged
    // subscription to take back.
    if (m_serviceWatcher) {
        delete m_serviceWatcher;
        m_serviceWatcher = nullptr;
        m_config.networkManagerBus.disconnect(managerService, managerPath, managerInterface,
            QStringLiteral("StateChanged"), this, SLOT(networkManagerStateChanged(uint)));
    }
}

bool NetworkWatch::watchNetworkInformation()
{
    const bool loaded = QNetworkInformation::loadDefaultBackend()
        || QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    QNetworkInformation* information = loaded ? QNetworkInformation::instance() : nullptr;
    if (!information || !information->supports(QNetworkInformation::Feature::Reachability))
        return false;
    qCInfo(Log::agents()).noquote()
        << QStringLiteral("The network watch asks Qt's \"%1\" network information.").arg(information->backendName());
    connect(information, &QNetworkInformation::reachabilityChanged, this,
        [this](QNetworkInformation::Reachability reachability) { report(reachesTheInternet(reachability)); },
        Qt::QueuedConnection);
    const QPointer watch(this);
    const quint64 generation = m_generation;
    // The signal tells only of later changes, so the present state is read once here, queued so
    // that the callback does not run inside start(). After start, stop and start again before the
    // event loop runs, the generation is 3: the reading queued under 1 is dropped and the one
    // queued under 3 reports.
    QMetaObject::invokeMethod(
        this,
        [watch, generation, information] {
            if (watch && generation == watch->m_generation)
                watch->report(reachesTheInternet(information->reachability()));
        },
        Qt::QueuedConnection);
    return true;
}

void NetworkWatch::watchNetworkManager()
{
    QDBusConnection& bus = m_config.networkManagerBus;
    if (!bus.isConnected()) {
        qCInfo(Log::agents()) << "The network watch has neither network information nor a system bus: offline.";
        report(false);
        return;
    }
    qCInfo(Log::agents()) << "The network watch reads NetworkManager's state.";
    m_serviceWatcher = new QDBusServiceWatcher(managerService, bus,
        QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration, this);
    connect(m_serviceWatcher, &QDBusServiceWatcher::serviceRegistered, this, [this] { askNetworkManager(); });
    connect(m_serviceWatcher, &QDBusServiceWatcher::serviceUnregistered, this, [this] { report(false); });
    // Subscribed before the state is asked for, so that a change between the two is not missed.
    bus.connect(managerService, managerPath, managerInterface, QStringLiteral("StateChanged"), this,
        SLOT(networkManagerStateChanged(uint)));
    askNetworkManager();
}

void NetworkWatch::askNetworkManager()
{
    QDBusMessage message = QDBusMessage::createMethodCall(
        managerService, managerPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    message << managerInterface << QStringLiteral("State");
    // The watcher is a child of this object, so no answer arrives once the watch is destroyed.
    auto* call = new QDBusPendingCallWatcher(m_config.networkManagerBus.asyncCall(message), this);
    const quint64 generation = m_generation;
    connect(call, &QDBusPendingCallWatcher::finished, this, [this, generation](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        if (generation != m_generation)
            return;
        const QDBusPendingReply<QDBusVariant> reply = *finished;
        // No NetworkManager answering counts as offline.
        report(!reply.isError() && reply.value().variant().toUInt() == connectedGlobal);
    });
}

void NetworkWatch::networkManagerStateChanged(uint state)
{
    // A signal delivered after stop() changes nothing. While watching, a state of 60 reports
    // offline and 70 online.
    if (m_isWatching)
        report(state == connectedGlobal);
}

void NetworkWatch::report(bool online)
{
    // Since m_isOnline begins as true, a first report of true calls nobody, while a first false
    // does. The new state is stored before the callback runs, so isOnline() already agrees with it
    // there.
    if (online == m_isOnline)
        return;
    m_isOnline = online;
    if (m_onChange)
        m_onChange(online);
}

} // namespace velkin
