#pragma once

#include "Core/JSON/JSONText.h"
#include "HTTP/NetworkLoader.h"
#include "Providers/ServerTransport.h"
#include "TestSupport/FakeVelkinServer.h"
#include "TestSupport/RunAsync.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace velkin {

// The JSON text with its keys sorted, so bodies compare key by key.
inline QByteArray canonical(const QByteArray& json)
{
    return JSONText::write(JSONText::read(json));
}

// A transport over the real network loader, talking to a fake server on
// loopback, with a token the test controls and a count of sign-outs.
class ServerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureCoreApplication();
        server = std::make_unique<FakeVelkinServer>();
        if (!server->isListening())
            GTEST_SKIP() << "the fake server could not listen on 127.0.0.1";
        loader = std::make_shared<NetworkLoader>();
        transport = std::make_shared<ServerTransport>(
            server->baseURL(), [this] { return token; }, [this] { ++signedOutCalls; }, loader);
    }

    QUrl base() const { return server->baseURL(); }

    // Runs the task and gives the exception of type E it failed with, or
    // nothing (with a test failure) when it succeeded or failed otherwise.
    template<typename E, typename T>
    static std::optional<E> thrownBy(QCoro::Task<T> task)
    {
        try {
            runAsync(std::move(task), std::chrono::seconds(10));
        } catch (const E& error) {
            return error;
        } catch (const std::exception& other) {
            ADD_FAILURE() << "failed with another error: " << other.what();
            return std::nullopt;
        }
        ADD_FAILURE() << "succeeded; a failure was expected";
        return std::nullopt;
    }

    std::unique_ptr<FakeVelkinServer> server;
    std::shared_ptr<NetworkLoader> loader;
    std::shared_ptr<const ServerTransport> transport;
    std::optional<QString> token = QStringLiteral("T");
    int signedOutCalls = 0;
};

} // namespace velkin
