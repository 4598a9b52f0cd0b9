#pragma once

#include "Core/Contracts/LanguageModelProvider.h"
#include "TestSupport/FakeStream.h"

#include <QList>
#include <QString>

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <variant>

namespace velkin {

// A model whose replies follow a script, one per request in order, for
// loops that ask many times: a whole reply, a failure, or a reply that
// streams only as the test feeds it (and so may outlast a time limit).
// Requests past the script get an empty reply.
class ScriptedLanguageModel final : public LanguageModelProvider {
public:
    QList<LanguageModelRequest> requests;
    // Providers handed out by `factory()`.
    int made = 0;

    void reply(QString text) { m_script.push_back(std::move(text)); }
    void fail(std::exception_ptr error) { m_script.push_back(std::move(error)); }
    // The next reply streams what the test pushes, and ends when it finishes.
    std::shared_ptr<FakeStream<QString>> hold()
    {
        auto stream = std::make_shared<FakeStream<QString>>();
        m_script.push_back(stream);
        return stream;
    }

    // Makes a provider per call, as the application does; every one of them
    // is this model.
    std::function<std::shared_ptr<LanguageModelProvider>()> factory()
    {
        return [this] {
            ++made;
            return std::shared_ptr<LanguageModelProvider>(std::shared_ptr<LanguageModelProvider>(), this);
        };
    }

    QCoro::AsyncGenerator<QString> streamResponse(LanguageModelRequest request) override
    {
        requests.append(std::move(request));
        if (m_script.empty())
            return whole(QString());
        Reply next = std::move(m_script.front());
        m_script.pop_front();
        if (auto* text = std::get_if<QString>(&next))
            return whole(std::move(*text));
        if (auto* error = std::get_if<std::exception_ptr>(&next))
            return failing(*error);
        return std::get<std::shared_ptr<FakeStream<QString>>>(next)->reader();
    }

private:
    using Reply = std::variant<QString, std::exception_ptr, std::shared_ptr<FakeStream<QString>>>;

    static QCoro::AsyncGenerator<QString> whole(QString text)
    {
        if (!text.isEmpty())
            co_yield std::move(text);
    }

    static QCoro::AsyncGenerator<QString> failing(std::exception_ptr error)
    {
        std::rethrow_exception(error);
        co_return;
    }

    std::deque<Reply> m_script;
};

} // namespace velkin
