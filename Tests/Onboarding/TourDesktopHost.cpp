// A child for the desktop test of the tour's windows, run on a private X
// server: starts the tour over settings in the file named by its argument,
// with a microphone that hears a voice at once, and prints one line for each
// thing the test waits on: "ready" once the tour began, "scrim up", "step N"
// at each step the card shows, "done N" when a step is done, "park X Y" where
// the companion is sent to wait beside the card, "card click X Y" where the
// mouse was pressed on the card, and "finished" at the end. Given a video
// file as a second argument, it only shows that video in its bubble beside
// the pointer, and says "video ready" once it plays.

#include "OnboardingHost.h"
#include "Onboarding/Tour/TourFlow.h"
#include "Onboarding/Tour/TourWindowController.h"
#include "SharedUI/ViewModules.h"

#include <QGuiApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    using namespace velkin;
    // The player's back end the application chooses, before the first player.
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    QGuiApplication app(argc, argv);
    if (argc != 2 && argc != 3)
        return 2;

    OnboardingHost host(QString::fromLocal8Bit(argv[1]));
    TourWindowController windows({
        .views = host.views,
        .clock = host.clock,
        .showScrim = [](double, double) { sayToTest(QStringLiteral("scrim up")); },
        .fadeOutScrim = [](double) { },
        .showMenu = {},
        .onCardClick = [](QPointF at) { sayToTest(QStringLiteral("card click %1 %2").arg(at.x()).arg(at.y())); },
    });
    // A loud voice every 50 ms while the meter runs.
    QTimer voice;
    voice.setInterval(50);
    std::function<void(double)> level;
    QObject::connect(&voice, &QTimer::timeout, &app, [&level] {
        if (level)
            level(0.2);
    });
    TourFlow flow(host.settings, windows,
        {
            .fullName = [] { return QStringLiteral("Robin Vale"); },
            .colorHex = [] { return QStringLiteral("#D39F17"); },
            .isSpeechMuted = [] { return false; },
            .setSpeechMuted = [](bool) { },
            .startMeter = [&](std::function<void(double)> onLevel) {
                level = std::move(onLevel);
                voice.start();
                return true;
            },
            .stopMeter = [&] {
                voice.stop();
                level = {};
            },
            .inputDevices = [] { return QList<InputDevice>(); },
            .currentInputDevice = [] { return std::optional<InputDevice>(); },
            .selectInputDevice = [](const QString&) { },
            .cancelTurn = [](std::optional<double>) { },
            .park = [](const ParkingSpot& spot) {
                sayToTest(QStringLiteral("park %1 %2").arg(spot.point.x()).arg(spot.point.y()));
            },
            .caption = [](const QString&) { },
            .speakLine = [](QString) -> QCoro::Task<bool> { co_return true; },
            .willShowScrim = [] { },
            .openTextBox = [](std::optional<quint32>) { },
            .closeTextBox = [] { },
            .textBoxHasDraft = [] { return false; },
            .isTurnActive = [] { return false; },
            .startInterview = [](std::function<void(const InterviewEvent&)>) { },
            .cancelInterview = [] { },
            .interviewAction = [](const InterviewAction&) { },
            .isPermissionPanelUp = [] { return false; },
            .reduceMotion = [] { return false; },
            .clock = host.clock,
            .sleeper = host.sleeper,
        });
    auto shown = std::make_shared<std::optional<TourProgress>>();
    QObject::connect(&flow.model(), &TourModel::changed, &app, [&flow, shown] {
        const TourProgress& progress = flow.model().progress();
        const bool stepChanged = !*shown || (*shown)->step != progress.step;
        const bool nowDone = progress.done.contains(progress.step)
            && (stepChanged || !(*shown)->done.contains(progress.step));
        *shown = progress;
        if (stepChanged)
            sayToTest(QStringLiteral("step %1").arg(int(progress.step)));
        if (nowDone)
            sayToTest(QStringLiteral("done %1").arg(int(progress.step)));
    });
    flow.onFinished = [] { sayToTest(QStringLiteral("finished")); };
    if (argc == 3) {
        QTimer::singleShot(0, [&windows, video = QString::fromLocal8Bit(argv[2])] {
            windows.presentVideo(QUrl::fromLocalFile(video), std::nullopt, [&windows](const IntroVideoEvent& event) {
                if (std::holds_alternative<IntroVideoEvent::Ready>(event.value)) {
                    windows.fadeInVideo(0);
                    sayToTest(QStringLiteral("video ready"));
                }
            });
        });
        return app.exec();
    }
    QTimer::singleShot(0, [&flow] {
        flow.start(std::nullopt);
        sayToTest(QStringLiteral("ready"));
    });
    return app.exec();
}
