#pragma once

#include "Core/Support/AsyncOperation.h"

#include <memory>

namespace velkin {

// A task left running while the test drives time and peers, its outcome
// kept for the test to look at: whether it has ended, and then its value or
// its exception.
template<typename T>
class StartedTask {
public:
    explicit StartedTask(QCoro::Task<T> task) : m_outcome(std::make_shared<detail::Outcome<T>>())
    {
        keep(std::move(task), m_outcome);
    }

    bool isDone() const { return m_outcome->isSet(); }

    // The value, or the exception rethrown; only once the task has ended.
    T result() const { return m_outcome->get(); }

private:
    static QCoro::Task<void> keep(QCoro::Task<T> task, std::shared_ptr<detail::Outcome<T>> outcome)
    {
        *outcome = co_await detail::captureOutcome(std::move(task));
    }

    std::shared_ptr<detail::Outcome<T>> m_outcome;
};

} // namespace velkin
