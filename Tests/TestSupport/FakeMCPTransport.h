#pragma once

// Header-only, so that TestSupport itself needs no link to Connectors.

#include "Connectors/MCPTransport.h"

#include <functional>
#include <vector>

namespace velkin {

// An MCPTransport that records every message and lets the test answer each
// request (or fail it) with a coroutine of its own.
class FakeMCPTransport final : public MCPTransport {
public:
    using Responder = std::function<QCoro::Task<JSONValue>(JSONValue message, qint64 id)>;
    using Notifier = std::function<void(const JSONValue& message)>;

    explicit FakeMCPTransport(Responder responder, Notifier notifier = {})
        : m_responder(std::move(responder))
        , m_notifier(std::move(notifier))
    {
    }

    // Requests and notifications, in the order they were sent.
    const std::vector<JSONValue>& sent() const { return m_sent; }
    const std::vector<QString>& versions() const { return m_versions; }
    int closes() const { return m_closes; }

    // The methods sent, in order.
    std::vector<QString> methods() const
    {
        std::vector<QString> result;
        for (const auto& message : m_sent) {
            const JSONValue* method = message.member(u"method");
            result.push_back(method && method->string() ? *method->string() : QString());
        }
        return result;
    }

    QCoro::Task<JSONValue> request(JSONValue message, qint64 id, std::chrono::milliseconds) override
    {
        m_sent.push_back(message);
        const Responder responder = m_responder;
        co_return co_await responder(std::move(message), id);
    }

    QCoro::Task<void> notify(JSONValue message) override
    {
        m_sent.push_back(message);
        if (m_notifier)
            m_notifier(message);
        co_return;
    }

    void setProtocolVersion(QString version) override { m_versions.push_back(std::move(version)); }

    QCoro::Task<void> close() override
    {
        ++m_closes;
        co_return;
    }

private:
    Responder m_responder;
    Notifier m_notifier;
    std::vector<JSONValue> m_sent;
    std::vector<QString> m_versions;
    int m_closes = 0;
};

} // namespace velkin
