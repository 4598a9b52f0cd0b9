#pragma once

#include "Input/PortalShortcut.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
#include <QSet>

#include <chrono>
#include <functional>

namespace velkin {

// Global shortcuts through the desktop portal
// (org.freedesktop.portal.GlobalShortcuts), where the desktop offers them:
// under Wayland, keys reach an X client only while one of its windows has
// the keyboard, and the desktop alone sees the rest. A session is asked for
// and the shortcuts bound in it; the desktop may show its own dialog there
// for the user to choose their keys, and keeps the choice. Then the desktop
// tells when a shortcut goes down (activated) and up (deactivated). On the
// main thread.
class PortalGlobalShortcuts final : public QObject {
    Q_OBJECT
public:
    struct Config {
        // How long the portal may take to answer a call, and to make the
        // session; the binding waits for the user's dialog.
        std::chrono::milliseconds callTimeout { 5000 };
    };

    PortalGlobalShortcuts(QDBusConnection bus, Config config, QObject* parent = nullptr);
    ~PortalGlobalShortcuts() override;

    // Makes the session and binds `shortcuts` in it, once; the answer comes
    // as `bound` or `unavailable`.
    void bind(QList<PortalShortcut> shortcuts);

Q_SIGNALS:
    // The desktop bound the shortcuts, each with how it is triggered in the
    // desktop's words ("trigger_description"; empty while it has no keys).
    void bound(const QList<PortalShortcut>& shortcuts);
    // The user changed the keys in the desktop's own settings.
    void changed(const QList<PortalShortcut>& shortcuts);
    // No portal offers global shortcuts here, or it refused them: why.
    void unavailable(const QString& reason);
    void activated(const QString& id);
    void deactivated(const QString& id);

private Q_SLOTS:
    // The portal's signals, from the portal's own name: the bus routes
    // only those here.
    void onSignal(const QDBusMessage& message);

private:
    void createSession();
    void bindInSession();
    // A call answered through a request, with the answer's results when
    // the portal granted it.
    void request(QDBusMessage call, const QString& token, bool waitsForUser,
        std::function<void(const QVariantMap&)> granted);

    QDBusConnection m_bus;
    Config m_config;
    QList<PortalShortcut> m_shortcuts;
    QString m_session;
    // The shortcuts down now, by id.
    QSet<QString> m_held;
    bool m_asked = false;
};

} // namespace velkin
