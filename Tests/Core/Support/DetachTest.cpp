#include "Core/Support/Detach.h"

#include "Core/Support/Error.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/RunAsync.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;
using velkin::FakeClock;

namespace {

// Collects warnings while alive.
class WarningLog {
public:
    WarningLog() { s_messages = &m_messages; m_previous = qInstallMessageHandler(&WarningLog::handle); }
    ~WarningLog()
    {
        qInstallMessageHandler(m_previous);
        s_messages = nullptr;
    }
    const QStringList& messages() const { return m_messages; }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type == QtWarningMsg && s_messages)
            s_messages->append(message);
    }

    static inline QStringList* s_messages = nullptr;
    QStringList m_messages;
    QtMessageHandler m_previous = nullptr;
};

} // namespace

TEST(DetachTest, AnExceptionIsLoggedWithItsObjectAndGoesNoFurther)
{
    velkin::ensureCoreApplication();
    FakeClock clock;
    WarningLog log;
    auto context = std::make_unique<QObject>();
    velkin::detach([&clock]() -> QCoro::Task<void> {
        co_await clock.sleep(1s);
        throw velkin::Error(QStringLiteral("The reply could not be read."));
    }, context.get());
    velkin::detach([&clock]() -> QCoro::Task<int> {
        co_await clock.sleep(2s);
        throw std::runtime_error("socket closed");
    }, context.get());

    clock.advance(1s);
    ASSERT_EQ(log.messages().size(), 1);
    EXPECT_EQ(log.messages()[0], QStringLiteral("A detached task of QObject failed: The reply could not be read."));

    context.reset();
    clock.advance(1s);
    ASSERT_EQ(log.messages().size(), 2);
    EXPECT_EQ(log.messages()[1], QStringLiteral("A detached task of QObject (since destroyed) failed: socket closed"));
}

TEST(DetachTest, TheCallablesCapturesLiveUntilTheOperationEnds)
{
    velkin::ensureCoreApplication();
    FakeClock clock;
    QObject context;
    auto payload = std::make_shared<QString>(QStringLiteral("kept"));
    std::weak_ptr<QString> watch = payload;
    QString seen;
    velkin::detach([&clock, &seen, payload = std::move(payload)]() -> QCoro::Task<void> {
        co_await clock.sleep(1s);
        seen = *payload;
    }, &context);

    EXPECT_FALSE(watch.expired());
    clock.advance(1s);
    EXPECT_EQ(seen, QStringLiteral("kept"));
    EXPECT_TRUE(watch.expired());
}
