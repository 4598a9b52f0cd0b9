// A stand-in music player on the session bus under the Spotify app's MPRIS
// name. It reports each command on standard output: "ready", then
// "OpenUri <uri>", "Play", "Pause", "Next", "Previous".

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QObject>
#include <QTimer>

#include <cstdio>

namespace {

// Flushes after the line because standard output is buffered in blocks when it goes to a pipe, and
// a process waiting for the line would not see it until the buffer filled.
void report(const QString& line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The public slots become the D-Bus methods of the interface named in the class info, so their
// capitalised names are what callers send and cannot be renamed freely.
class Player : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
public:
    explicit Player(QObject* parent) : QDBusAbstractAdaptor(parent) { }

    QString playbackStatus() const { return m_status; }

public Q_SLOTS:
    void OpenUri(const QString& uri)
    {
        m_status = QStringLiteral("Playing");
        report(QStringLiteral("OpenUri ") + uri);
    }
    void Play()
    {
        m_status = QStringLiteral("Playing");
        report(QStringLiteral("Play"));
    }
    void Pause()
    {
        m_status = QStringLiteral("Paused");
        report(QStringLiteral("Pause"));
    }
    // Skipping leaves m_status alone: a paused player still answers Paused afterwards.
    void Next() { report(QStringLiteral("Next")); }
    void Previous() { report(QStringLiteral("Previous")); }

private:
    QString m_status = QStringLiteral("Stopped");
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QObject root;
    // The adaptor is exported through its parent, which also deletes it, so it must be attached to
    // the object that gets registered.
    new Player(&root);
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The object goes up before the name, so a client that sees the name appear finds the player
    // behind it. A name already taken ends the process with 1 and no "ready".
    if (!bus.registerObject(QStringLiteral("/org/mpris/MediaPlayer2"), &root)
        || !bus.registerService(QStringLiteral("org.mpris.MediaPlayer2.spotify")))
        return 1;
    // Runs from the event loop, when calls can already be answered.
    QTimer::singleShot(0, [] { report(QStringLiteral("ready")); });
    return application.exec();
}

#include "MprisFixture.moc"
