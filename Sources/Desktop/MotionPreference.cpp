/*
 * Follows the desktop portal's animation setting over the session bus and keeps its inverse as a
 * flag. The first read and later change signals both end in `take`, which unwraps the value and
 * announces real changes only. Without a session bus the flag keeps its default.
 */
#include "Desktop/MotionPreference.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace velkin {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString interfaceGroup = QStringLiteral("org.gnome.desktop.interface");
const QString animationsKey = QStringLiteral("enable-animations");
// The portal may be slow to start; everything moves as usual meanwhile.
constexpr int readTimeout = 2000;

} // namespace

MotionPreference::MotionPreference(QObject* parent)
    : QObject(parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // Subscribed before the read is sent, so a change made meanwhile is not missed.
    bus.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                SLOT(settingChanged(QString, QString, QDBusVariant)));
    QDBusMessage read = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface,
                                                       QStringLiteral("Read"));
    read << interfaceGroup << animationsKey;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(read, readTimeout), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        const QDBusPendingReply<QDBusVariant> reply = *call;
        // An error or timeout leaves the flag as it was; later signals still count.
        if (!reply.isError())
            take(reply.value().variant());
        call->deleteLater();
    });
}

void MotionPreference::settingChanged(const QString& group, const QString& key, const QDBusVariant& value)
{
    // The signal reports other settings too, so both names must match.
    if (group == interfaceGroup && key == animationsKey)
        take(value.variant());
}

void MotionPreference::take(const QVariant& enableAnimations)
{
    // "Read" wraps the value in one more variant than the signal does.
    QVariant value = enableAnimations;
    // The read's caller peeled one layer, leaving a variant around the boolean; a signal's value
    // arrives bare and skips this.
    if (value.canConvert<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    // Values of another type are ignored. Animations on (true) against the initial false flag is
    // no change; off (false) sets it and emits.
    if (value.typeId() != QMetaType::Bool || m_reducesMotion == !value.toBool())
        return;
    m_reducesMotion = !value.toBool();
    Q_EMIT changed();
}

} // namespace velkin
