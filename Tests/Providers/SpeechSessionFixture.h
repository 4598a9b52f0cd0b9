#pragma once

#include "Providers/SpeechSession.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/StartedTask.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace velkin {

// Sessions of one kind against their loopback fake service, in virtual time:
// the sessions' deadlines pass only when the test advances `clock`.
template<typename Service, typename Session>
class SpeechSessionFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureCoreApplication();
        service = std::make_unique<Service>();
        if (!service->isListening())
            GTEST_SKIP() << "the fake speech service could not listen on 127.0.0.1";
    }

    void TearDown() override
    {
        // Dropped sessions go on their next event-loop turn; let them go
        // before the service does.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::shared_ptr<Session> make(std::optional<RecognitionOptions> options = std::nullopt)
    {
        return SpeechSession::make<Session>({ clock, service->baseURL(), QStringLiteral("TOKEN"), std::move(options) });
    }

    std::shared_ptr<Session> opened(std::optional<RecognitionOptions> options = std::nullopt)
    {
        auto session = make(std::move(options));
        runAsync(session->open());
        return session;
    }

    // Runs the event loop until the newest connection has received `count`
    // text frames.
    bool textsArrive(qsizetype count)
    {
        return runUntil([this, count] { return !service->connections().empty() && service->last().texts.size() >= count; });
    }

    bool closes() { return runUntil([this] { return service->last().disconnected; }); }

    // Moves virtual time on and lets the loop deliver what that caused.
    void advance(std::chrono::milliseconds step)
    {
        clock.advance(step);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<Service> service;
    FakeClock clock;
};

} // namespace velkin
