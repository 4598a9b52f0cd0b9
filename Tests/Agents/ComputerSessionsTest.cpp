#include "Agents/ComputerSessions.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(ComputerSessionsTest, ATokenNamesItsRunUntilItIsClosedOnce)
{
    ComputerSessions sessions;
    QList<ComputerSession> closed;
    sessions.setOnClose([&](const ComputerSession& session) {
        EXPECT_FALSE(sessions.session(u"x"_qs));
        closed.append(session);
    });
    const ComputerSession run { QUuid::createUuid(), QUuid::createUuid() };
    const QString token = sessions.open(run.chatID, run.messageID);
    const QString other = sessions.open(run.chatID, QUuid::createUuid());
    EXPECT_NE(token, other);
    EXPECT_EQ(sessions.session(token), run);

    sessions.close(token);
    sessions.close(token);
    sessions.close(u"never-opened"_qs);
    EXPECT_EQ(closed, QList<ComputerSession> { run });
    EXPECT_FALSE(sessions.session(token));
    EXPECT_TRUE(sessions.session(other));
}

TEST(ComputerSessionsTest, TokensAre64LowerCaseHexDigitsAndARepeatedTokenKeepsTheLatestRun)
{
    EXPECT_TRUE(QRegularExpression(u"^[0-9a-f]{64}$"_qs).match(ComputerSessions::randomToken()).hasMatch());
    ComputerSessions sessions([] { return u"same"_qs; });
    sessions.open(QUuid::createUuid(), QUuid::createUuid());
    const QUuid latest = QUuid::createUuid();
    sessions.open(latest, latest);
    EXPECT_EQ(sessions.session(u"same"_qs)->chatID, latest);
}

} // namespace
} // namespace velkin
