/*
 * Carries a signal out of its handler and into the event loop through a socket pair: relay writes
 * the signal number at one end, and the notifier on the other end calls drain, which passes it to
 * the callback.
 */
#include "TessaryApp/QuitSignals.h"

#include <QSocketNotifier>

#include <array>
#include <csignal>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velkin {

namespace {

constexpr std::array handled { SIGTERM, SIGINT };

// Written by the signal handler, read on the main thread.
std::array<int, 2> pipeEnds { -1, -1 };

void relay(int signal)
{
    const unsigned char number = static_cast<unsigned char>(signal);
    // The write may change errno, which the interrupted code might be about to read.
    const int saved = errno;
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[0], &number, 1);
    errno = saved;
}

} // namespace

QuitSignals::QuitSignals(std::function<void(int)> onSignal, QObject* parent)
    : QObject(parent)
    , m_onSignal(std::move(onSignal))
{
    Q_ASSERT(pipeEnds[0] < 0);
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipeEnds.data()) != 0)
        qFatal("No pipe for the quit signals");
    m_notifier = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignals::drain);
    struct sigaction action {};
    action.sa_handler = relay;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : handled)
        ::sigaction(signal, &action, nullptr);
}

QuitSignals::~QuitSignals()
{
    // The handlers go first, so relay cannot write to a closed descriptor; the notifier goes
    // before the descriptor it watches.
    for (const int signal : handled)
        ::signal(signal, SIG_DFL);
    delete m_notifier;
    for (int& end : pipeEnds)
        ::close(std::exchange(end, -1));
}

void QuitSignals::drain()
{
    unsigned char number = 0;
    // The descriptor does not block, so the loop ends once the pair is empty.
    while (::read(pipeEnds[1], &number, 1) == 1)
        m_onSignal(number);
}

} // namespace velkin
