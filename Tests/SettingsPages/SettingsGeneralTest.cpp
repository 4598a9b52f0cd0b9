/*
 * Checks the General page's model: update checks, support links, forgetting, copied diagnostics
 * and the account card. Each test swaps in the effects it needs through change(), calls the model
 * as the page would, and reads back its lines, its states or the recorded calls. Most effects are
 * coroutines that answer at once, so results can be read right after the call; the first test
 * holds its answer back to look at the state in between.
 */
#include "SettingsFixture.h"

#include <QUrlQuery>

namespace velkin {
namespace {

using namespace std::chrono_literals;

using SettingsGeneralTest = SettingsFixture;

TEST_F(SettingsGeneralTest, AnUpdateCheckRunsOnceAtATimeAndAnswersFromTheBuildNumber)
{
    // The effect below holds a copy of this OneShot, and the copies share one answer, so resolving
    // this one resumes the waiting check.
    OneShot<std::optional<AppRelease>> release;
    int asked = 0;
    change([&](SettingsEffects& effects) {
        effects.fetchAppInfo = [&asked, release]() -> QCoro::Task<std::optional<AppRelease>> {
            ++asked;
            co_return co_await release;
        };
    });
    EXPECT_EQ(model().updateLine(), u"You're on version 1.4 (40).");
    model().checkForUpdates();
    // Comes while the first check still waits for its answer, so it must not ask again.
    model().checkForUpdates();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(model().updateState(), SettingsModel::UpdateState::Checking);
    // Build 41 is above the model's 40, so it counts as newer. The release has no version name,
    // and the line shows the build number in its place: "Version 41 (41)".
    release.resolve(AppRelease { std::nullopt, 41, QUrl(QStringLiteral("https://example.org/v")),
        { std::nullopt, std::nullopt, std::nullopt, QStringLiteral("help@example.org") } });
    EXPECT_EQ(model().updateLine(), u"Version 41 (41) is available.");
    EXPECT_EQ(model().downloadURL(), QUrl(QStringLiteral("https://example.org/v")));

    model().loadLinks();
    EXPECT_EQ(asked, 1) << "the check brought the links";
}

TEST_F(SettingsGeneralTest, WithDefaultEffectsChecksAndForgettingFail)
{
    // The noting effects leave the app info and forgetting effects at their defaults, and those
    // report failure.
    model().checkForUpdates();
    EXPECT_EQ(model().updateLine(), u"Couldn't check for updates. Try again later.");
    model().askToForget();
    EXPECT_TRUE(model().isAskingToForget());
    model().forgetEverything();
    EXPECT_FALSE(model().isAskingToForget());
    EXPECT_FALSE(model().isForgetting());
    EXPECT_EQ(model().memoryFailure(), u"Couldn't reach the server. Try again.");
    // The failure line stays until the question is asked again, which clears it.
    model().askToForget();
    EXPECT_EQ(model().memoryFailure(), QString());
}

TEST_F(SettingsGeneralTest, AnInAppUpdaterTakesTheCheckWhole)
{
    change([this](SettingsEffects& effects) {
        effects.checkForUpdatesInApp = [this] { calls.note(QStringLiteral("updater")); };
    });
    model().checkForUpdates();
    // Comparing the whole list also shows that no other noted effect ran.
    EXPECT_EQ(calls.calls, QStringList { QStringLiteral("updater") });
    EXPECT_EQ(model().updateState(), SettingsModel::UpdateState::Idle);
}

TEST_F(SettingsGeneralTest, LinksAreAskedForAgainOnlyAfterAFailure)
{
    int asked = 0;
    // Starts empty, which the model treats as a failed fetch.
    std::optional<AppRelease> answer;
    change([&](SettingsEffects& effects) {
        effects.fetchAppInfo = [&]() -> QCoro::Task<std::optional<AppRelease>> {
            ++asked;
            co_return std::optional<AppRelease>(answer);
        };
        effects.diagnostics = []() -> QCoro::Task<QString> { co_return QStringLiteral("Velkin 1.4 (40) & more"); };
    });
    model().reportProblem();
    EXPECT_TRUE(calls.opened.isEmpty()) << "no support address before the links";
    model().loadLinks();
    model().loadLinks();
    // Both loads failed, so both asked. The third below succeeds and brings the count to 3, and
    // the fourth finds the links and asks nothing.
    EXPECT_EQ(asked, 2);
    answer = AppRelease { {}, {}, {}, { std::nullopt, std::nullopt, std::nullopt, QStringLiteral("help@example.org") } };
    model().loadLinks();
    model().loadLinks();
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(model().canReportProblem());

    model().reportProblem();
    ASSERT_EQ(calls.opened.size(), 1);
    // In a mailto address the path is the recipient.
    EXPECT_EQ(calls.opened.first().path(), u"help@example.org");
    // The diagnostics contain "&", which would end the body early if it were put into the query
    // unescaped. Decoding the item and finding the text whole proves that it was escaped.
    EXPECT_TRUE(QUrlQuery(calls.opened.first()).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded)
                    .endsWith(u"Velkin 1.4 (40) & more"));
}

TEST_F(SettingsGeneralTest, CopiedDiagnosticsShowTheirStateForOneAndAHalfSeconds)
{
    change([](SettingsEffects& effects) {
        effects.diagnostics = []() -> QCoro::Task<QString> { co_return QStringLiteral("line"); };
    });
    model().copyDiagnostics();
    EXPECT_EQ(calls.copied, QStringList { QStringLiteral("line") });
    EXPECT_TRUE(model().diagnosticsCopied());
    // Checks both sides of the limit: still shown at 1499 ms, gone at 1500 ms.
    clock.advance(1499ms);
    EXPECT_TRUE(model().diagnosticsCopied());
    clock.advance(1ms);
    EXPECT_FALSE(model().diagnosticsCopied());
}

TEST_F(SettingsGeneralTest, TheAccountCardNamesTheUser)
{
    EXPECT_EQ(model().accountLabel(), u"Ada Lovelace");
    // The monogram is taken from "Ada Lovelace", the user name given to the model, as nobody is
    // signed in yet.
    EXPECT_EQ(model().accountMonogram(), u"A");
    EXPECT_FALSE(model().signedIn());
    signIn();
    EXPECT_EQ(model().accountLabel(), u"ada@example.com");
    model().accountCardClicked();
    EXPECT_EQ(calls.calls, QStringList { QStringLiteral("account menu") });
}

} // namespace
} // namespace velkin
