#pragma once

#include "Core/Contracts/AppApprovalPresenting.h"

#include <optional>
#include <utility>

namespace velkin {

// Shows nothing; `respond` answers the card shown as the user would.
class FakeAppApprovalPresenting final : public AppApprovalPresenting {
public:
    std::optional<AppActionApproval> showing;
    int shows = 0;
    int hides = 0;

    void show(const AppActionApproval& approval, std::function<void(bool)> answer) override
    {
        ++shows;
        showing = approval;
        m_answer = std::move(answer);
    }

    void hide() override
    {
        ++hides;
        showing.reset();
    }

    // False when no card waits for an answer.
    bool respond(bool allow)
    {
        if (!m_answer)
            return false;
        auto answer = std::exchange(m_answer, nullptr);
        answer(allow);
        return true;
    }

private:
    std::function<void(bool)> m_answer;
};

} // namespace velkin
