#pragma once

#include "Core/Contracts/WozzleRunning.h"
#include "TestSupport/FakeStream.h"

#include <coroutine>
#include <optional>
#include <utility>

namespace velkin {

// The test writes the program's events through `stream` and ends it with
// `exit`. `stop` and `kill` end the run as the real program would, with the
// codes 143 and 137, unless it ended already; a program slow to end on
// `stop` (`endsWhenStopped` false) ends only at the test's `exit`.
class FakeWozzleRunning final : public WozzleRunning {
public:
    FakeStream<CodexEvent> stream;
    bool stopped = false;
    bool killed = false;
    bool endsWhenStopped = true;

    QCoro::AsyncGenerator<CodexEvent> events() override { return stream.reader(); }

    // Ends at once when the run has ended; otherwise when `exit` is called.
    QCoro::Task<qint32> exitStatus() override;

    void stop() override
    {
        stopped = true;
        if (endsWhenStopped)
            exit(143);
    }

    void kill() override
    {
        killed = true;
        exit(137);
    }

    // The program ends with `status`: the output ends, then the status.
    void exit(qint32 status)
    {
        if (m_status)
            return;
        m_status = status;
        stream.finish();
        if (auto waiter = std::exchange(m_waiter, nullptr))
            waiter.resume();
    }

private:
    struct WaitForExit {
        FakeWozzleRunning* run;
        bool await_ready() const noexcept { return run->m_status.has_value(); }
        void await_suspend(std::coroutine_handle<> handle) noexcept { run->m_waiter = handle; }
        void await_resume() const noexcept { }
    };

    std::optional<qint32> m_status;
    std::coroutine_handle<> m_waiter;
};

} // namespace velkin
