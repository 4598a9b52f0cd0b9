/*
 * Runs a sound server as child processes in a temporary runtime folder and works it through the
 * command line clients pactl, pacat and paplay. Construction points the daemons' environment at
 * that folder and starts them; start() returns once pactl gets an answer and, for PipeWire, once
 * the null sink is loaded and the default. Clients get their address from the same folder, so it
 * stays the same over kill() and start(). Another start() needs kill() first, because it appends
 * to the list of daemons. Steps that fail or run out of time throw TestEnvironmentError.
 */
#include "TestSupport/PulseAudioServer.h"

#include "TestSupport/TestTime.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace velkin {

namespace {

// Whether a program listens on the local socket at `path`.
bool listensAt(const QByteArray& path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // The address was zeroed and one byte must stay zero to end the path: with Linux's 108 byte
    // field, 107 bytes fit and 108 are refused.
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return false;
    // Connecting succeeds only while a process listens. Looking for the file would not do, since a
    // killed server leaves its socket behind.
    const bool connected = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return connected;
}

} // namespace

PulseAudioServer::PulseAudioServer(Kind kind, const QProcessEnvironment& base)
    : m_kind(kind)
    , m_base(base)
{
    if (!m_runtime.isValid())
        throw TestEnvironmentError("no temporary folder for the sound server");
    m_base.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    m_base.insert(QStringLiteral("HOME"), m_runtime.path());
    m_base.remove(QStringLiteral("PULSE_SERVER"));
    start();
}

PulseAudioServer::~PulseAudioServer()
{
    // The silence player is a client of the daemons, so it goes first. The daemons are then popped
    // from the back, because a vector's own destruction promises no order.
    m_keepAlive.reset();
    while (!m_daemons.empty())
        m_daemons.pop_back();
}

void PulseAudioServer::start()
{
    if (m_kind == Kind::PulseAudio) {
        // With "-n" the default script is skipped, so only the modules named here load. Staying in
        // the foreground keeps the server the very process whose id is held, and the idle time of
        // -1 keeps it up without clients.
        m_daemons.push_back(std::make_unique<TestProcess>(QStringLiteral("pulseaudio"),
            QStringList { QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                QStringLiteral("--use-pid-file=no"), QStringLiteral("--disable-shm=yes"),
                QStringLiteral("-L"), QStringLiteral("module-native-protocol-unix"),
                QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=%1").arg(sinkName()),
                QStringLiteral("-L"), QStringLiteral("module-always-sink") },
            m_base));
    } else {
        // wireplumber gives up, and pipewire-pulse serves no sink, when
        // pipewire does not answer yet as they start (a restart finds the
        // killed one's socket still there).
        m_daemons.push_back(std::make_unique<TestProcess>(QStringLiteral("pipewire"), QStringList(), m_base));
        const QByteArray socket = QFile::encodeName(m_runtime.filePath(QStringLiteral("pipewire-0")));
        const bool listening = waitUntil([&] { return listensAt(socket); }, std::chrono::seconds(10));
        if (!listening)
            throw TestEnvironmentError("pipewire did not listen: " + m_daemons.back()->errorOutput().toStdString());
        // pipewire-pulse has to come last: pid() takes the last daemon for the one that speaks the
        // protocol.
        for (const char* daemon : { "wireplumber", "pipewire-pulse" })
            m_daemons.push_back(std::make_unique<TestProcess>(QString::fromLatin1(daemon), QStringList(), m_base));
    }
    // pactl throws while the server is not up yet; that counts as "not ready" here, so that the
    // polling goes on.
    const bool ready = waitUntil([this] {
        try {
            pactl({ QStringLiteral("info") });
            return true;
        } catch (const TestEnvironmentError&) {
            return false;
        }
    }, std::chrono::seconds(10));
    if (!ready)
        throw TestEnvironmentError("the sound server did not answer: " + m_daemons.back()->errorOutput().toStdString());
    if (m_kind == Kind::PipeWire) {
        loadModule(QStringLiteral("module-null-sink"), { QStringLiteral("sink_name=") + sinkName() });
        makeSinkTheDefault();
    }
}

void PulseAudioServer::makeSinkTheDefault() const
{
    // pipewire-pulse answers the load at once, but the sink is a node that
    // wireplumber has yet to take in, and the default is wireplumber's to
    // keep: until both are there, naming the default is "Not supported".
    const QByteArray name = sinkName().toUtf8();
    const bool listed = waitUntil([&] {
        const QList<QByteArray> sinks = pactl({ QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks") }).split('\n');
        // The short list separates its fields by tabs, index first and name second, so
        // "34\tvelkin-test-sink\t…" matches. For the empty piece after the last newline, value(1)
        // gives an empty array instead of reading out of range.
        return std::any_of(sinks.begin(), sinks.end(), [&](const QByteArray& line) { return line.split('\t').value(1) == name; });
    }, std::chrono::seconds(10));
    if (!listed)
        throw TestEnvironmentError("the sound server did not list its sink " + name.toStdString());
    std::string refusal;
    const bool isDefault = waitUntil([&] {
        try {
            pactl({ QStringLiteral("set-default-sink"), sinkName() });
            // Asking back is the real test: the wait ends only when the server itself names the
            // sink as its default.
            return pactl({ QStringLiteral("get-default-sink") }).trimmed() == name;
        } catch (const TestEnvironmentError& error) {
            refusal = error.what();
            return false;
        }
    }, std::chrono::seconds(10));
    if (!isDefault) {
        QByteArray said;
        for (const auto& daemon : m_daemons)
            said += daemon->errorOutput();
        throw TestEnvironmentError("the sound server did not make " + name.toStdString() + " its default: " + refusal
            + said.toStdString());
    }
}

void PulseAudioServer::kill()
{
    // Without this reset, keepSinkRunning() would return early after a restart and leave the new
    // server's sink idle.
    m_keepAlive.reset();
    // All are signalled before any is waited for, so that no daemon runs on while another one's
    // end is awaited.
    for (const auto& daemon : m_daemons)
        signalProcess(daemon->pid(), SIGKILL);
    for (const auto& daemon : m_daemons)
        daemon->process().waitForFinished(TestTime::milliseconds(std::chrono::seconds(5)));
    m_daemons.clear();
}

void PulseAudioServer::answerLate() const
{
    for (const auto& daemon : m_daemons) {
        const QDir tasks(QStringLiteral("/proc/%1/task").arg(daemon->pid()));
        // On Linux the nice value belongs to a thread, and setpriority() with a thread's id
        // changes that one alone, hence the walk through the task folder. Threads started later
        // inherit the value from their creator.
        for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const pid_t thread = task.toInt();
            // A thread may end between the listing and its change.
            if (setpriority(PRIO_PROCESS, id_t(thread), 19) != 0 && errno != ESRCH)
                throw TestEnvironmentError("the sound server's thread " + task.toStdString() + " kept its priority");
        }
    }
}

QString PulseAudioServer::server() const
{
    return QStringLiteral("unix:") + m_runtime.path() + QStringLiteral("/pulse/native");
}

QProcessEnvironment PulseAudioServer::environment(QProcessEnvironment base) const
{
    base.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    base.insert(QStringLiteral("PULSE_SERVER"), server());
    return base;
}

QByteArray PulseAudioServer::pactl(const QStringList& arguments) const
{
    QProcess client;
    client.setProcessEnvironment(environment());
    client.start(QStringLiteral("pactl"), arguments);
    // The wait also fails when pactl cannot be started. A client still running after the limit is
    // killed as `client` goes out of scope.
    if (!client.waitForFinished(TestTime::milliseconds(std::chrono::seconds(10))) || client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0)
        throw TestEnvironmentError("pactl " + arguments.join(QLatin1Char(' ')).toStdString() + " failed: "
            + client.readAllStandardError().toStdString());
    return client.readAllStandardOutput();
}

int PulseAudioServer::loadModule(const QString& module, const QStringList& arguments) const
{
    bool isNumber = false;
    // pactl prints the new module's index on a line of its own: "23\n" becomes 23, while empty
    // output leaves isNumber false.
    const int index = pactl(QStringList { QStringLiteral("load-module"), module } + arguments).trimmed().toInt(&isNumber);
    if (!isNumber)
        throw TestEnvironmentError("pactl load-module " + module.toStdString() + " gave no module index");
    return index;
}

void PulseAudioServer::unloadModule(int index) const
{
    pactl({ QStringLiteral("unload-module"), QString::number(index) });
}

int PulseAudioServer::addListeningSource(const QString& name, const QString& description, const QStringList& properties) const
{
    keepSinkRunning();
    // Spaces part the pairs: "Desk" with "device.class=sound" becomes "device.description=Desk
    // device.class=sound", so a bare space inside the description would split it. The quotes added
    // below hold the pairs together as one module argument.
    const QString described = (QStringList { QStringLiteral("device.description=") + description } + properties).join(u' ');
    return loadModule(QStringLiteral("module-remap-source"),
        { QStringLiteral("master=%1.monitor").arg(sinkName()), QStringLiteral("source_name=") + name,
            QStringLiteral("source_properties=\"%1\"").arg(described) });
}

void PulseAudioServer::keepSinkRunning() const
{
    if (m_keepAlive)
        return;
    m_keepAlive = std::make_unique<TestProcess>(QStringLiteral("pacat"),
        QStringList { QStringLiteral("--playback"), QStringLiteral("--device=%1").arg(sinkName()),
            QStringLiteral("--latency-msec=20"), QStringLiteral("/dev/zero") },
        environment());
    // The sink takes the low latency at the end of its current block, which
    // may last 2 s more after the latency shows as configured; a recording
    // of its monitor hears nothing until that block ends, so one is made and
    // waited for.
    const QRegularExpression configured(QStringLiteral("configured (\\d+) usec"));
    const bool settled = waitUntil([&] {
        const QRegularExpressionMatch match = configured.match(QString::fromUtf8(pactl({ QStringLiteral("list"), QStringLiteral("sinks") })));
        // The player asks for 20 ms, so "configured 20000 usec" passes, while an idle sink's 2 s,
        // 2000000 usec, does not. Only the first sink listed is looked at.
        return match.hasMatch() && match.captured(1).toLongLong() <= 50000;
    }, std::chrono::seconds(5));
    if (!settled)
        throw TestEnvironmentError("the test sink did not take a low latency");
    TestProcess probe(QStringLiteral("pacat"),
        { QStringLiteral("--record"), QStringLiteral("--device=%1.monitor").arg(sinkName()),
            QStringLiteral("--latency-msec=20"), QStringLiteral("--raw") },
        environment());
    // The first samples to arrive show that the long block is over; the recorder is dropped on
    // return, while the silence plays on.
    if (!probe.process().waitForReadyRead(TestTime::milliseconds(std::chrono::seconds(5))))
        throw TestEnvironmentError("the test sink's monitor streamed nothing");
}

std::unique_ptr<TestProcess> PulseAudioServer::play(const QString& file) const
{
    // Naming the sink sends the sound to the monitor that the listening sources hear, even when
    // another sink is the default.
    return std::make_unique<TestProcess>(QStringLiteral("paplay"),
        QStringList { QStringLiteral("--device=%1").arg(sinkName()), file }, environment());
}

} // namespace velkin
