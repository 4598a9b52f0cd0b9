// A child for the desktop test of the intro's windows, run on a private X
// server: starts the intro over settings in the file named by its argument,
// with a sign-in that succeeds at once, and prints one line for each thing
// the test waits on: "ready" once the intro started (or "no intro" when it
// was completed before), "step N" at each step change, "attribution RAW"
// for each survey answer sent, and "finished COLOUR" at the end.

#include "Core/Intro/AttributionSource.h"
#include "OnboardingHost.h"
#include "Onboarding/Intro/IntroFlow.h"
#include "Onboarding/Intro/IntroWindowController.h"
#include "SharedUI/ViewModules.h"

#include <QGuiApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    using namespace velkin;
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;

    OnboardingHost host(QString::fromLocal8Bit(argv[1]));
    IntroWindowController windows({
        .views = host.views,
        .clock = host.clock,
        .scrim = {
            .show = [](double, double) { sayToTest(QStringLiteral("scrim up")); },
            .fadeOut = [](double) { },
            .remove = [] { },
            .isUp = [] { return false; },
        },
        .isCompositing = [] { return false; },
    });
    IntroFlow flow(host.settings, windows,
        {
            .sendAttribution = [](AttributionSource source) -> QCoro::Task<void> {
                sayToTest(QStringLiteral("attribution ") + AttributionSources::toRawValue(source));
                co_return;
            },
            .signIn = []() -> QCoro::Task<SignInOutcome> { co_return SignInOutcome { SignInOutcome::Succeeded {} }; },
            .showIntroBar = [](quint32, const QString&) { },
            .hideIntroBar = [] { },
            .introBarBuddyCentre = [](quint32) { return std::optional<QPointF>(); },
            .isSignedIn = [] { return false; },
            .fullName = [] { return QStringLiteral("Robin Vale"); },
            .reduceMotion = [] { return false; },
            .clock = host.clock,
            .sleeper = host.sleeper,
        });
    auto step = std::make_shared<int>(-1);
    QObject::connect(&flow.model(), &IntroModel::changed, &app, [&flow, step] {
        const int now = int(flow.model().progress().step);
        if (now != *step)
            sayToTest(QStringLiteral("step %1").arg(*step = now));
    });
    flow.onFinished = [&host] { sayToTest(QStringLiteral("finished ") + host.settings.buddyColorHex()); };
    QTimer::singleShot(0, [&flow] { sayToTest(flow.startIfNeeded() ? QStringLiteral("ready") : QStringLiteral("no intro")); });
    return app.exec();
}
