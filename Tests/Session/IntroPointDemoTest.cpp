/*
 * Runs the pointing demo against fakes: preset screenshots, a scripted model reply and a clock
 * moved by hand. The bench writes the demo's effects into one list of strings, so a test can check
 * what happened and in what order. A test sets captures and reply first, starts the task, lets the
 * event loop carry it to the flight, then moves the clock or cancels to bring it to its end.
 */
#include "Core/Support/Error.h"
#include "Session/IntroPointDemo.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/FakeLanguageModelProvider.h"
#include "TestSupport/FakeScreenCapturing.h"
#include "TestSupport/RunAsync.h"

#include <gmock/gmock.h>

#include <QCoreApplication>

namespace velkin {
namespace {

using namespace Qt::StringLiterals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A 1280 x 720 pixel screenshot of a display of the same points whose
// bottom-left corner is at (x, 0).
DisplayCapture display(quint32 id, double x, bool isCursorScreen)
{
    DisplayCapture capture;
    capture.displayID = id;
    capture.isCursorScreen = isCursorScreen;
    capture.screenshotPixelSize = QSizeF(1280, 720);
    capture.displayFrame = QRectF(x, 0, 1280, 720);
    return capture;
}

// The demo is declared last because its dependencies use the members above, so they are built
// before it and destroyed after it. The lambdas capture this, so a bench must not be copied or
// moved.
struct DemoBench {
    const bool hasApplication = (ensureCoreApplication(), true);
    FakeScreenCapturing screens;
    QStringList reply;
    std::exception_ptr modelFailure;
    QStringList effects;
    CancelToken cancel;
    FakeClock clock;
    IntroPointDemo demo { IntroPointDemo::Dependencies {
        .screenCapture = screens,
        .makeLanguageModelProvider =
            [this] {
                // Reply and failure are read when the provider is made, so a test can change them
                // between two runs.
                auto provider = std::make_unique<FakeLanguageModelProvider>();
                provider->pieces = reply;
                provider->failure = modelFailure;
                return provider;
            },
        .flyAndQuip = [this](QPointF point, quint32 display, QString quip) -> QCoro::Task<void> {
            // The quip goes in last, because a later arg() would also replace a %1 found inside
            // it.
            effects << u"fly to %1,%2 on %3 saying %4"_s.arg(point.x()).arg(point.y()).arg(display).arg(quip);
            co_return;
        },
        .fadeQuip = [this] { effects << u"fade"_s; },
        .returnBuddy = [this](double seconds) -> QCoro::Task<void> {
            effects << u"back in %1"_s.arg(seconds);
            co_return;
        },
        .sleeper = clock,
    } };

    QCoro::Task<void> start() { return demo.run(cancel); }
    // Lets the capture and the reply arrive.
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
};

TEST(IntroPointDemoTest, TheCompanionFliesToTheNamedScreenHoldsItsQuipAndComesBack)
{
    DemoBench bench;
    bench.screens.captures = { display(1, 0, true), display(2, 1280, false) };
    bench.reply = { u"ooh "_s, u"[POINT:640,360:Big Logo:screen2]"_s };
    QCoro::Task<void> run = bench.start();
    DemoBench::settle();
    // Pixel 640 plus the second display's left edge at 1280 gives 1920. The label is spoken in
    // lower case.
    EXPECT_THAT(bench.effects, ElementsAre(u"fly to 1920,360 on 2 saying big logo"_s));
    // The fake flight takes no time, so the whole hold is on this clock: the fade by 4.4 s, the
    // return by 5 s.
    bench.clock.advance(std::chrono::milliseconds(4400));
    EXPECT_EQ(bench.effects.last(), u"fade");
    bench.clock.advance(std::chrono::milliseconds(600));
    runAsync(std::move(run));
    EXPECT_EQ(bench.effects.last(), u"back in 0.75");

    // Screen 3 does not exist: the screen with the pointer is used.
    bench.effects.clear();
    bench.reply = { u"[POINT:640,360:Big Logo:screen3]"_s };
    bench.cancel = CancelToken();
    QCoro::Task<void> second = bench.start();
    DemoBench::settle();
    bench.cancel.cancel(); // after the flight: the quip fades and it comes back at once
    runAsync(std::move(second));
    // Display 1 starts at 0, so 640 stays 640. The clock was not moved in this run; cancelling
    // alone ended the hold.
    EXPECT_THAT(bench.effects, ElementsAre(u"fly to 640,360 on 1 saying big logo"_s, u"fade"_s, u"back in 0.75"_s));
}

TEST(IntroPointDemoTest, EveryFailureEndsTheDemoWithoutMovingTheCompanion)
{
    DemoBench noTag;
    noTag.screens.captures = { display(1, 0, true) };
    // This tag has coordinates but no label, which is not enough for a flight.
    noTag.reply = { u"just words [POINT:5,5]"_s };
    runAsync(noTag.start());
    EXPECT_THAT(noTag.effects, IsEmpty());

    DemoBench failingModel;
    failingModel.screens.captures = { display(1, 0, true) };
    failingModel.modelFailure = std::make_exception_ptr(Error(u"down"_s));
    runAsync(failingModel.start());
    EXPECT_THAT(failingModel.effects, IsEmpty());

    DemoBench failingCapture;
    failingCapture.screens.failure = std::make_exception_ptr(Error(u"no screen"_s));
    runAsync(failingCapture.start());
    EXPECT_THAT(failingCapture.effects, IsEmpty());

    DemoBench cancelled;
    cancelled.screens.captures = { display(1, 0, true) };
    cancelled.reply = { u"[POINT:5,5:hi]"_s };
    // The reply is a complete tag, so it is the token that keeps the list empty.
    cancelled.cancel.cancel();
    runAsync(cancelled.start());
    EXPECT_THAT(cancelled.effects, IsEmpty());
}

} // namespace
} // namespace velkin
