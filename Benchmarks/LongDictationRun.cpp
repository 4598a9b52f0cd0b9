// A long dictation through the real dictation session and speech-to-text
// socket, for a memory tool: run it as `LongDictationRun <minutes>` under
// heaptrack or `/usr/bin/time -v`. The microphone is a thread that hands
// over 16 kHz PCM chunks as the capture stream does, faster than real time;
// the speech service on loopback reads and drops the audio and answers the
// final request. Each minute of audio it prints the resident size, and at
// the end the peak.

#include "Core/Contracts/MicrophoneCapturing.h"
#include "Core/Contracts/TranscriptionProvider.h"
#include "Core/Support/SystemSleeper.h"
#include "Providers/DeepgramSession.h"
#include "Session/DictationSession.h"

#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

using namespace velkin;
using namespace std::chrono_literals;

namespace {

// The chunk the capture stream gives for 1,024 frames at 48 kHz.
constexpr qsizetype chunkBytes = 682;
// 16,000 samples a second at two bytes each, one channel.
constexpr qsizetype bytesPerSecond = 32000;
// Audio handed over per 20 ms of real time: twenty times real time.
constexpr qsizetype bytesPerTick = 20 * bytesPerSecond / 50;

// Finds a field of the kernel's status text by its prefix and returns the rest of the line,
// trimmed. The name must carry its colon: "VmRSS:" on a line "VmRSS:   5120 kB" gives "5120 kB". A
// file that won't open or a field that isn't there gives "?".
QByteArray statusLine(const char* name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return "?";
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(qsizetype(qstrlen(name))).trimmed();
    }
    return "?";
}

class PacedMicrophone final : public MicrophoneCapturing {
public:
    explicit PacedMicrophone(qsizetype totalBytes)
        : m_totalBytes(totalBytes)
    {
    }
    // Destroying a std::thread that is still joinable ends the program, so the thread is joined
    // before the members go.
    ~PacedMicrophone() override { stop(); }

    void start(std::function<void(QByteArray)> onPCM16Chunk, std::function<void(double)> onLevel) override
    {
        m_running = true;
        // Both callbacks are moved into the thread and run there, not on the thread that called
        // start.
        m_thread = std::thread([this, onPCM16Chunk = std::move(onPCM16Chunk), onLevel = std::move(onLevel)] {
            QByteArray chunk(chunkBytes, '\0');
            // Fills only the low byte of each little-endian sample, so samples stay between 0 and
            // 127: bytes 0, 2 and 4 become 0, 74 and 20.
            for (qsizetype i = 0; i < chunk.size(); i += 2)
                chunk[i] = char((i * 37) & 0x7f);
            while (m_running && m_sent < m_totalBytes) {
                // A tick hands over whole chunks until 12,800 bytes are reached: 19 chunks, 12,958
                // bytes. The total is overshot the same way: ten minutes are 19,200,000 bytes, but
                // 28,153 chunks make 19,200,346.
                for (qsizetype tick = 0; tick < bytesPerTick && m_sent < m_totalBytes; tick += chunkBytes) {
                    onPCM16Chunk(chunk);
                    onLevel(0.2);
                    // Counted after the callbacks return, so once sent() reaches the total, the
                    // last chunk has been handed over.
                    m_sent += chunkBytes;
                }
                std::this_thread::sleep_for(20ms);
            }
        });
    }

    void stop() override
    {
        m_running = false;
        // A second stop, such as the destructor's after an earlier one, finds nothing to join.
        if (m_thread.joinable())
            m_thread.join();
    }

    qsizetype sent() const { return m_sent; }

private:
    const qsizetype m_totalBytes;
    std::atomic<bool> m_running = false;
    std::atomic<qsizetype> m_sent = 0;
    std::thread m_thread;
};

// Reads and drops the audio; answers the final request with one result.
class DroppingSpeechService : public QObject {
public:
    DroppingSpeechService()
        : m_server(QStringLiteral("speech"), QWebSocketServer::NonSecureMode)
    {
        // No port is given, so the system picks a free one; url() reads it back.
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QWebSocketServer::newConnection, this, [this] {
            QWebSocket* socket = m_server.nextPendingConnection();
            connect(socket, &QWebSocket::binaryMessageReceived, this,
                [this](const QByteArray& audio) { m_received += audio.size(); });
            // The socket is its own context here, as the handler uses nothing else; the audio
            // handler above counts into this object.
            connect(socket, &QWebSocket::textMessageReceived, socket, [socket](const QString& message) {
                if (message.contains(u"Finalize"))
                    socket->sendTextMessage(QStringLiteral(
                        R"({"type":"Results","is_final":true,"from_finalize":true,)"
                        R"("channel":{"alternatives":[{"transcript":"a long dictation"}]}})"));
            });
            // The server owns the sockets it hands out and would keep them until its own end.
            connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        });
    }

    QUrl url() const { return QUrl(QStringLiteral("ws://127.0.0.1:%1/").arg(m_server.serverPort())); }
    qsizetype received() const { return m_received; }

private:
    QWebSocketServer m_server;
    qsizetype m_received = 0;
};

class LoopbackProvider final : public TranscriptionProvider {
public:
    LoopbackProvider(Sleeper& sleeper, QUrl service)
        : m_sleeper(sleeper)
        , m_service(std::move(service))
    {
    }

    QCoro::Task<std::shared_ptr<TranscriptionSession>> startSession() override
    {
        const auto session = SpeechSession::make<DeepgramSession>({ m_sleeper, m_service, QStringLiteral("token"), {} });
        // The caller gets the session only once open() has completed.
        co_await session->open();
        co_return session;
    }

private:
    Sleeper& m_sleeper;
    QUrl m_service;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // No argument means 10 minutes; text that is no number parses as 0 and is raised to 1.
    const int minutes = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 10;
    const qsizetype totalBytes = qsizetype(minutes) * 60 * bytesPerSecond;

    // The sleeper, service and microphone are declared before the dictation that refers to them,
    // so they are destroyed after it.
    SystemSleeper sleeper;
    DroppingSpeechService service;
    PacedMicrophone microphone(totalBytes);
    int pastes = 0;
    // The clean-up returns the text unchanged and the insertion only counts, so nothing leaves the
    // process. The end is passed to a zero timer, so the loop quits after the callback has
    // returned.
    DictationSession dictation({
        .microphone = microphone,
        .makeTranscriptionProvider = [&sleeper, &service] { return std::make_shared<LoopbackProvider>(sleeper, service.url()); },
        .cleanUp = [](QString text, QStringList) -> QCoro::Task<QString> { co_return text; },
        .insert = [&pastes](QString) -> QCoro::Task<InsertOutcome> {
            ++pastes;
            co_return InsertOutcome::Pasted;
        },
        .words = [] { return QStringList(); },
        .display = [](std::optional<DictationPill>) {},
        .setAudioLevel = [](double) {},
        .onEnded = [&application] { QTimer::singleShot(0, &application, &QCoreApplication::quit); },
        .onPasted = [](QString) {},
        .sleeper = sleeper,
    });

    std::printf("minute  heard by the service  resident\n");
    qsizetype nextMinute = 60 * bytesPerSecond;
    QTimer watch;
    watch.setInterval(50);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // Prints at most one row a tick, and a minute of audio takes about three seconds, so 50 ms
        // keeps up. The service lives in this process, so its memory is in the figure too.
        if (service.received() >= nextMinute) {
            std::printf("%6lld  %17lld B  %s\n", static_cast<long long>(nextMinute / (60 * bytesPerSecond)),
                static_cast<long long>(service.received()), statusLine("VmRSS:").constData());
            std::fflush(stdout);
            nextMinute += 60 * bytesPerSecond;
        }
        // Finishes only when the service has received everything sent, so no audio is still queued
        // in between.
        if (microphone.sent() >= totalBytes && service.received() >= microphone.sent() && dictation.isRunning())
            dictation.finish();
    });
    watch.start();
    dictation.begin(false);
    application.exec();

    std::printf("audio %d min, heard %lld of %lld B sent, pasted %d time(s), peak resident %s\n", minutes,
        static_cast<long long>(service.received()), static_cast<long long>(microphone.sent()), pastes,
        statusLine("VmHWM:").constData());
    // Succeeds only if the byte counts match exactly and the text was inserted once.
    return service.received() == microphone.sent() && pastes == 1 ? 0 : 1;
}
