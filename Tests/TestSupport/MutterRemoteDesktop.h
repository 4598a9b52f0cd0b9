#pragma once

#include <QByteArray>
#include <QDBusConnection>
#include <QPoint>
#include <QString>

namespace velkin {

// Input as a user gives it to a Wayland session: a session of mutter's
// remote desktop (org.gnome.Mutter.RemoteDesktop) on the bus at `busAddress`,
// whose pointer and keys the compositor hands to whichever surface it finds
// under the pointer or with the keyboard, native Wayland or Xwayland's.
// Unlike XTest through Xwayland, what it sends reaches native windows too.
// Started once the constructor returns (or it throws TestEnvironmentError);
// stopped when the object goes.
class MutterRemoteDesktop {
public:
    explicit MutterRemoteDesktop(const QByteArray& busAddress);
    ~MutterRemoteDesktop();
    MutterRemoteDesktop(const MutterRemoteDesktop&) = delete;
    MutterRemoteDesktop& operator=(const MutterRemoteDesktop&) = delete;

    // Moves the pointer to `point` of the desktop, by relative motion from
    // the top-left corner, which it is first pushed against: absolute
    // motion wants a screen cast stream.
    void move(QPoint point) const;
    // A left click at `point` of the desktop, the pointer moved there first.
    // mutter may take a press sent right after a motion before the motion,
    // at the pointer's old place: a test that must hit its point waits for
    // the motion to arrive, then clicks where the pointer is.
    void click(QPoint point) const;
    // A left click where the pointer is.
    void click() const;
    // Types `text` (Latin-1 letters, digits, spaces and '/', '.', '-'),
    // then Return when `thenReturn`.
    void type(const QString& text, bool thenReturn) const;

private:
    void call(const QString& method, const QVariantList& arguments) const;

    QDBusConnection m_bus;
    QString m_session;
};

} // namespace velkin
