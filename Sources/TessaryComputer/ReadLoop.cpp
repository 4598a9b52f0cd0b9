/*
 * Each wake-up of the notifier leads to one read, whose bytes go through the line splitter; every
 * complete line then becomes a detached coroutine that writes its own reply. End of input and a
 * failed read both lead to end(), which silences the notifier before the final wait.
 */
#include "TessaryComputer/ReadLoop.h"

#include "Core/Support/Detach.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace velkin {

namespace {

constexpr qsizetype inputChunkBytes = 65'536;

} // namespace

ReadLoop::ReadLoop(Dependencies dependencies, Config config)
    : m_dependencies(std::move(dependencies))
    , m_config(config)
    , m_lines(config.lineLimit)
    , m_notifier(m_dependencies.inputDescriptor, QSocketNotifier::Read)
{
    connect(&m_notifier, &QSocketNotifier::activated, this, &ReadLoop::readAvailable);
}

void ReadLoop::readAvailable()
{
    // One read per wake-up: the descriptor is readable, so it never blocks.
    char buffer[inputChunkBytes];
    const ssize_t count = ::read(m_dependencies.inputDescriptor, buffer, sizeof buffer);
    // Nothing was lost: the notifier is still enabled and wakes this again.
    if (count < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    if (count < 0) {
        const QByteArray message = QByteArray("velkin-computer: ") + std::strerror(errno) + '\n';
        // One write, so the line stays whole; there is nowhere to report its failure.
        [[maybe_unused]] const ssize_t written
            = ::write(m_dependencies.errorDescriptor, message.constData(), size_t(message.size()));
        end();
        return;
    }
    if (count == 0) {
        // What the splitter still holds is handled before the grace period starts, so its reply
        // can use that time too.
        for (const auto& line : m_lines.finish())
            handle(line);
        end();
        return;
    }
    for (const auto& line : m_lines.feed(QByteArrayView(buffer, count)))
        handle(line);
}

void ReadLoop::handle(const std::optional<QByteArray>& line)
{
    if (!line) {
        m_dependencies.output.write(ComputerMCPServer::parseError());
        return;
    }
    // The closure copies the line, because the caller's reference ends with its loop while the
    // call may still be waiting.
    detach(
        [server = &m_dependencies.server, output = &m_dependencies.output, line = *line]() -> QCoro::Task<void> {
            if (auto reply = co_await server->handle(line))
                output->write(std::move(*reply));
        },
        this);
}

void ReadLoop::end()
{
    // A descriptor at its end stays readable, so an enabled notifier would keep firing and start
    // end() again each time.
    m_notifier.setEnabled(false);
    detach([this] { return finishAfterGrace(); }, this);
}

QCoro::Task<void> ReadLoop::finishAfterGrace()
{
    co_await m_dependencies.sleeper.sleep(m_config.grace);
    m_dependencies.onFinished();
}

} // namespace velkin
