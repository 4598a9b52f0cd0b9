#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace velkin {

// The desktop portal's global shortcuts on a private bus, as their
// documented interface (org.freedesktop.portal.GlobalShortcuts, version 1)
// has them: under the real service name and object path, sessions and
// requests at the paths the documentation gives, each request answered by
// its Response signal from the portal's name, and Activated and
// Deactivated for a session's shortcut as the test presses and lets go of
// it. It stands in for a desktop's back end where none can run, and speaks
// only what the documentation says.
class GlobalShortcutsPortalStandIn final : public QDBusVirtualObject {
    Q_OBJECT
public:
    enum class Offer {
        // The interface is there and grants what it is asked.
        Granting,
        // The user closes the desktop's dialog (response 1).
        Cancelling,
        // The portal runs but no back end offers global shortcuts.
        Absent,
    };

    // Takes the portal's name on `bus`; gives it up when destroyed.
    GlobalShortcutsPortalStandIn(QDBusConnection bus, Offer offer);
    ~GlobalShortcutsPortalStandIn() override;

    // The shortcuts bound so far: id and description, in order; the
    // desktop's dialog "shows" each time.
    QList<QPair<QString, QString>> bound() const { return m_bound; }
    // The session's handle, once made.
    QString session() const { return m_session; }
    // The trigger the dialog "chose" for a shortcut, given back by
    // BindShortcuts.
    void setTrigger(const QString& id, const QString& description) { m_triggers.insert(id, description); }
    // The bound session's shortcut goes down and up, in the desktop's
    // signals.
    void press(const QString& id);
    void release(const QString& id);

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    void answer(const QDBusMessage& message, const QString& token, uint response, const QVariantMap& results);
    void emitShortcut(const QString& signal, const QString& id);
    QString pathOf(const QDBusMessage& message, const QString& kind, const QString& token) const;

    QDBusConnection m_bus;
    Offer m_offer;
    QString m_session;
    QList<QPair<QString, QString>> m_bound;
    QMap<QString, QString> m_triggers;
};

} // namespace velkin
