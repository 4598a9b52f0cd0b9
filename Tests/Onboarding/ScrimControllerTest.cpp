/*
 * Exercises the dimming panes on real screens and the handover to the helper program. Fades run in
 * real time, so the tests wait for a state with a generous limit instead of checking at an exact
 * moment. The helper is a small shell script in a temporary folder that writes down its arguments,
 * which shows both whether it was started and what it was told.
 */
#include "Onboarding/Permissions/ScrimController.h"

#include "Desktop/ScrimWindow.h"
#include "TestSupport/QuickApplication.h"
#include "TestSupport/TestProcess.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>

namespace velkin {
namespace {

using namespace Qt::StringLiterals;
using ::testing::ElementsAre;

// Panes by strength, and whether each is on screen.
std::vector<double> strengths(const ScrimController& scrim)
{
    std::vector<double> strengths;
    for (const ScrimWindow* pane : scrim.panes())
        strengths.push_back(pane->isVisible() ? pane->strength() : -1);
    return strengths;
}

class ScrimControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureQuickApplication();
        ASSERT_TRUE(m_folder.isValid());
    }

    // A stand-in VelkinScrim that writes its arguments, one per line.
    void installHelper()
    {
        QFile helper(m_folder.filePath(u"VelkinScrim"_s));
        ASSERT_TRUE(helper.open(QIODevice::WriteOnly));
        // Quoting "$@" keeps each argument whole on its own line, so the test can tell them apart
        // by splitting at line ends.
        helper.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n").arg(argumentsFile()).toUtf8());
        helper.close();
        // A freshly written file isn't executable, and without this the script could not be
        // started.
        helper.setPermissions(helper.permissions() | QFileDevice::ExeOwner);
    }

    QString argumentsFile() const { return m_folder.filePath(u"arguments"_s); }

    QStringList helperArguments() const
    {
        QFile file(argumentsFile());
        // The helper is a process of its own, so its file appears some time after launchHelper()
        // returns. If it never does, the list comes back empty and the caller's check fails.
        if (!waitUntil([&] { return file.exists() && file.size() > 0; }, std::chrono::seconds(5)) || !file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir m_folder;
    ScrimController m_scrim { { m_folder.path(), QDBusConnection(u"no bus"_s) } };
};

TEST_F(ScrimControllerTest, DimmingTwiceMakesOnePanePerScreenAtFullStrength)
{
    m_scrim.dim();
    const auto first = m_scrim.panes();
    m_scrim.dim();
    // Compares the panes themselves, so a second dim that built new ones in their place would fail
    // even with the same number.
    EXPECT_EQ(m_scrim.panes(), first);
    EXPECT_EQ(first.size(), size_t(QGuiApplication::screens().size()));
    EXPECT_THAT(strengths(m_scrim), ::testing::Each(1.0));
    EXPECT_TRUE(m_scrim.isUp());
}

TEST_F(ScrimControllerTest, ShowingFadesNewPanesInOnlyAfterTheDelayAndLeavesShowingOnesAlone)
{
    // New panes are on screen at strength 0 during the delay. After 100 of the 200 milliseconds
    // they must still be there, untouched by the fade.
    m_scrim.show(0.2, 0.05);
    EXPECT_THAT(strengths(m_scrim), ::testing::Each(0.0));
    QTest::qWait(100);
    EXPECT_THAT(strengths(m_scrim), ::testing::Each(0.0));
    EXPECT_TRUE(waitUntil([&] { return strengths(m_scrim) == std::vector<double>(m_scrim.panes().size(), 1.0); }, std::chrono::seconds(5)));

    // Panes that are already up must not drop to 0 and fade in again.
    m_scrim.show(0.2, 0.05);
    EXPECT_THAT(strengths(m_scrim), ::testing::Each(1.0));
}

TEST_F(ScrimControllerTest, ARemovalBeforeTheDelayKeepsThePanesAway)
{
    m_scrim.show(0.05, 0);
    m_scrim.remove();
    // Three times the delay of 50 milliseconds, so a show still waiting would have brought the
    // panes back by now.
    QTest::qWait(150);
    EXPECT_TRUE(m_scrim.panes().empty());
    EXPECT_FALSE(m_scrim.isUp());
}

TEST_F(ScrimControllerTest, ASpotlightAfterAFadeOutBringsTheSamePanesBackBelowTheWindow)
{
    m_scrim.dim();
    const auto panes = m_scrim.panes();
    m_scrim.fadeOut(0);
    EXPECT_FALSE(m_scrim.isUp());
    EXPECT_THAT(strengths(m_scrim), ::testing::Each(-1.0)) << "a faded-out pane leaves the screen";

    m_scrim.spotlight(0x2a00007, 0.05);
    // Up counts from the call, before the fade has brought the panes to full strength.
    EXPECT_TRUE(m_scrim.isUp());
    EXPECT_EQ(m_scrim.spotlitWindow(), 0x2a00007u);
    EXPECT_EQ(m_scrim.panes(), panes);
    EXPECT_TRUE(waitUntil([&] { return strengths(m_scrim) == std::vector<double>(panes.size(), 1.0); }, std::chrono::seconds(5)));

    // A fade-out keeps the panes on screen while it runs.
    m_scrim.fadeOut(0.1);
    // Hidden panes would read -1, so a strength above 0 also shows that they are still on screen.
    EXPECT_THAT(strengths(m_scrim), ::testing::Each(::testing::Gt(0.0)));
    EXPECT_TRUE(waitUntil([&] { return strengths(m_scrim) == std::vector<double>(panes.size(), -1.0); }, std::chrono::seconds(5)));

    // A plain dim needs no fade to finish and drops the lit window.
    m_scrim.dim();
    EXPECT_EQ(m_scrim.spotlitWindow(), std::nullopt);
    EXPECT_THAT(strengths(m_scrim), ::testing::Each(1.0));
}

TEST_F(ScrimControllerTest, TheHelperStartsOnlyWhileUpAndIsToldTheWindowOnlyWhileSpotlighting)
{
    installHelper();
    // Refused in each state where nothing is dimmed: before the first dim, after a fade-out and
    // after a removal. The missing arguments file confirms that the script did not run.
    EXPECT_FALSE(m_scrim.launchHelper());
    m_scrim.dim();
    m_scrim.fadeOut(0);
    EXPECT_FALSE(m_scrim.launchHelper());
    m_scrim.dim();
    m_scrim.remove();
    EXPECT_FALSE(m_scrim.launchHelper());
    EXPECT_FALSE(QFile::exists(argumentsFile()));

    m_scrim.dim();
    ASSERT_TRUE(m_scrim.launchHelper());
    const QStringList dimmed = helperArguments();
    ASSERT_EQ(dimmed.size(), 2);
    EXPECT_EQ(dimmed[0], u"--frames");
    // Otherwise the next helperArguments() would find the old file and return before the second
    // helper has written.
    QFile::remove(argumentsFile());

    m_scrim.spotlight(4242, 0);
    ASSERT_TRUE(m_scrim.launchHelper());
    // The frames are the same as for the plain dim, since the screens did not change. The window's
    // number is added in decimal.
    EXPECT_THAT(helperArguments(), ElementsAre(u"--frames"_s, dimmed[1], u"--below"_s, u"4242"_s));
}

TEST_F(ScrimControllerTest, AMissingHelperIsNotStarted)
{
    // The scrim is up here, so the only reason left to refuse is the empty folder.
    m_scrim.dim();
    EXPECT_FALSE(m_scrim.launchHelper());
}

} // namespace
} // namespace velkin
