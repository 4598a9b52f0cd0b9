/*
 * Starts a private X server for a test and runs client programs against it. Three ways in, plain
 * Xvfb, Xvfb under unshare and Xorg with the dummy driver, differ only in program and arguments,
 * and all end in start(), which picks a display number and waits until the server reports it. The
 * display it records then feeds environment(), which run() gives to each client, and the scale and
 * monitor setters work through run(). The server object must outlive the clients that use its
 * display.
 */
#include "TestSupport/XServer.h"

#include "TestSupport/TestTime.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace velkin {

namespace {

QStringList xvfbArguments(const QString& number, QSize screen)
{
    // Descriptor 1 is standard output, where start() reads the number. -noreset keeps the server
    // from resetting when its last client leaves, which would drop what short-lived clients such
    // as xrdb set up.
    return { number, QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
        QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()), QStringLiteral("-nolisten"),
        QStringLiteral("tcp"), QStringLiteral("-noreset") };
}

} // namespace

XServer::XServer(QSize screen, const QStringList& arguments)
{
    start(QStringLiteral("Xvfb"), [&](const QString& number) { return xvfbArguments(number, screen) + arguments; });
}

std::unique_ptr<XServer> XServer::inSharedMemoryOfItsOwn(QSize screen)
{
    // The constructor is private, so std::make_unique could not call it. There is no folder, as
    // Xvfb gets everything on its command line.
    std::unique_ptr<XServer> server(new XServer(nullptr));
    // unshare(1) becomes the server in its new namespace.
    server->start(QStringLiteral("unshare"),
        [&](const QString& number) { return QStringList { QStringLiteral("--ipc"), QStringLiteral("Xvfb") } + xvfbArguments(number, screen); });
    return server;
}

std::unique_ptr<XServer> XServer::withDummyDriver(const QList<QSize>& sizes)
{
    Q_ASSERT(!sizes.isEmpty());
    std::unique_ptr<XServer> server(new XServer(std::make_unique<QTemporaryDir>()));
    const QDir folder(server->m_folder->path());
    QSize largest;
    QStringList modelines;
    QStringList modes;
    for (const QSize size : sizes) {
        // Takes the larger width and height separately: 1920x1080 and 1080x1920 give 1920x1920, so
        // the virtual screen holds either mode.
        largest = largest.expandedTo(size);
        // A mode of 60 frames a second with the short blanking of flat
        // panels; the driver draws nothing, it only checks the timings
        // against the monitor's ranges below.
        const int width = size.width() + 160;
        // With blanking, 1920x1080 totals 2080x1110, and at 60 frames a second that is a pixel
        // clock of 138.53 MHz.
        const int height = size.height() + 30;
        const QString name = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        modelines.append(QStringLiteral("    Modeline \"%1\" %2 %3 %4 %5 %6 %7 %8 %9 %10")
                             .arg(name, QString::number(width * height * 60 / 1e6, 'f', 2))
                             .arg(size.width())
                             .arg(size.width() + 48)
                             .arg(size.width() + 80)
                             .arg(width)
                             .arg(size.height())
                             .arg(size.height() + 3)
                             .arg(size.height() + 8)
                             .arg(height));
        // The quoted name must match its Modeline, and the order of `sizes` is kept because the
        // server starts in the first mode.
        modes.append(QLatin1Char('"') + name + QLatin1Char('"'));
    }
    // VideoRam is in KiB: four bytes a pixel plus 4096 spare, so 1920x1080 gives 8100 + 4096 =
    // 12196. The product is widened to qsizetype before it can overflow an int.
    const QString configuration = QStringLiteral(
        "Section \"Device\"\n    Identifier \"dummy\"\n    Driver \"dummy\"\n    VideoRam %1\nEndSection\n"
        "Section \"Monitor\"\n    Identifier \"monitor\"\n    HorizSync 5.0-1000.0\n    VertRefresh 5.0-200.0\n"
        "    Option \"ReducedBlanking\"\n%2\n"
        "EndSection\n"
        "Section \"Screen\"\n    Identifier \"screen\"\n    Device \"dummy\"\n    Monitor \"monitor\"\n"
        "    DefaultDepth 24\n    SubSection \"Display\"\n        Depth 24\n        Modes %3\n"
        "        Virtual %4 %5\n    EndSubSection\nEndSection\n")
                                      .arg(qsizetype(largest.width()) * largest.height() * 4 / 1024 + 4096)
                                      .arg(modelines.join(u'\n'), modes.join(u' '))
                                      .arg(largest.width())
                                      .arg(largest.height());
    QFile file(folder.filePath(QStringLiteral("dummy.conf")));
    // isValid() comes first, so nothing is created when the temporary folder could not be made.
    // The file must be flushed before Xorg, another process, reads it.
    if (!server->m_folder->isValid() || !folder.mkdir(QStringLiteral("conf.d")) || !file.open(QIODevice::WriteOnly)
        || file.write(configuration.toUtf8()) < 0 || !file.flush())
        throw TestEnvironmentError("could not write the dummy driver's configuration");
    file.close();
    server->start(QStringLiteral("Xorg"), [&](const QString& number) {
        return QStringList { number, QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-config"),
            file.fileName(), QStringLiteral("-configdir"), folder.filePath(QStringLiteral("conf.d")),
            QStringLiteral("-logfile"), folder.filePath(QStringLiteral("Xorg.log")), QStringLiteral("-nolisten"),
            QStringLiteral("tcp"), QStringLiteral("-noreset"), QStringLiteral("-novtswitch"), QStringLiteral("-sharevts") };
    });
    return server;
}

// Until start() succeeds, m_server is null and m_display empty, so pid() must not be called.
XServer::XServer(std::unique_ptr<QTemporaryDir> folder)
    : m_folder(std::move(folder))
{
}

// Defined here because the header only forward-declares QTemporaryDir. Members go in reverse
// order, so the server process object is destroyed before the folder with its configuration and
// log.
XServer::~XServer() = default;

void XServer::start(const QString& program, const std::function<QStringList(const QString& number)>& arguments)
{
    // A random display number far above the low ones, never the lowest free
    // one: a server that stops frees its number, and a client of the test
    // that owned it (a child still clicking or typing) would reach the next
    // test's server that took the number over. -displayfd makes the server
    // print its number when ready; a number already taken fails, and another
    // is tried.
    constexpr int attempts = 5;
    // Left only by the return or the rethrow. The arguments are built anew for each number.
    for (int attempt = 1;; ++attempt) {
        const QString number = QLatin1Char(':') + QString::number(QRandomGenerator::global()->bounded(20000, 60000));
        auto server = std::make_unique<TestProcess>(program, arguments(number));
        try {
            m_display = QLatin1Char(':') + QString::fromLatin1(server->readLine(std::chrono::seconds(10)));
            // Kept only once the number has arrived; a failed attempt's process object is
            // destroyed with the local pointer.
            m_server = std::move(server);
            return;
        } catch (const TestEnvironmentError&) {
            if (attempt == attempts)
                throw;
        }
    }
}

QProcessEnvironment XServer::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    // Otherwise a toolkit that prefers Wayland could open its windows on the desktop's compositor
    // instead of this server.
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return environment;
}

QByteArray XServer::run(const QString& program, const QStringList& arguments) const
{
    QProcess client;
    client.setProcessEnvironment(environment());
    client.start(program, arguments);
    // The client's error output has to stay in the message: XWindows::readWindow looks for
    // "BadWindow" there to tell a vanished window from a real failure.
    if (!client.waitForFinished(TestTime::milliseconds(std::chrono::seconds(10))) || client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0)
        throw TestEnvironmentError((program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '))).toStdString()
            + " failed: " + client.errorString().toStdString() + " " + client.readAllStandardError().toStdString());
    return client.readAllStandardOutput();
}

void XServer::setScale(double scale) const
{
    QTemporaryFile resources;
    // Rounded to whole dots: 1.25 gives 120, 1.1 gives 106. Flushed because xrdb opens the file by
    // name while this object still holds it.
    if (!resources.open() || resources.write(QStringLiteral("Xft.dpi: %1\n").arg(qRound(96 * scale)).toLatin1()) < 0
        || !resources.flush())
        throw TestEnvironmentError("could not write the X resources for the scale");
    run(QStringLiteral("xrdb"), { QStringLiteral("-nocpp"), QStringLiteral("-merge"), resources.fileName() });
}

void XServer::setMonitor(const QString& name, const QRect& area, bool primary) const
{
    // The millimetres only give the monitor a size of its own; the scale
    // comes from the resources.
    run(QStringLiteral("xrandr"),
        { QStringLiteral("--setmonitor"), name,
            QStringLiteral("%1/%2x%3/%4+%5+%6")
                .arg(area.width())
                .arg(area.width() / 4)
                .arg(area.height())
                .arg(area.height() / 4)
                .arg(area.x())
                .arg(area.y()),
            primary ? QStringLiteral("screen") : QStringLiteral("none") });
}

qint64 XServer::pid() const
{
    // Also the server's own id under unshare, which replaces itself with Xvfb in the same process.
    return m_server->pid();
}

} // namespace velkin
