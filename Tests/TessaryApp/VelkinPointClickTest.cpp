#include "VelkinProgramTest.h"

#include "Core/Notch/NotchGeometry.h"
#include "TestSupport/WindowManager.h"

namespace velkin {
namespace {

using namespace std::chrono_literals;

// A display at one scale, as the desktop sets it (XServer::setScale): the X
// server's Xft.dpi resource, which Qt takes its scale from and GTK its type
// size.
struct DisplayScale {
    const char* name;
    QSize screen;
    double scale;
};

std::string scaleName(const testing::TestParamInfo<DisplayScale>& info)
{
    return info.param.name;
}

// The program acting on another program by a point in its window, under
// Xfwm4 with its compositor on, with the companion and its full-screen
// click-through overlay shown above everything.
class VelkinPointClickTest : public VelkinNotchTest, public testing::WithParamInterface<DisplayScale> {
protected:
    VelkinPointClickTest() { screenSize = GetParam().screen; }

    void SetUp() override
    {
        VelkinNotchTest::SetUp();
        if (IsSkipped())
            return;
        try {
            display->setScale(GetParam().scale);
            manager = std::make_unique<WindowManager>(*display, WindowManagerKind::Xfwm4Composited);
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
        // The reply's words are read, not heard.
        writeFile(QStringLiteral("config/Velkin/preferences.json"),
            R"({"hasCompletedIntro":true,"hasCompletedPermissions":true,"hasCompletedTour":true,"speechMuted":true,"serverURL":")"
                + server->baseURL().toEncoded() + R"("})");
    }

    std::unique_ptr<WindowManager> manager;
};

QByteArray modelReply(const QByteArray& text)
{
    return R"(data: {"choices":[{"index":0,"delta":{"content":")" + text + R"("}}]})" "\n\ndata: [DONE]\n\n";
}

// The number and the centre (in the pixels of the window's screenshot) of
// the element of `role` and `label` that an acting step's reading lists, as
// the model reads them off the list; nothing when the list has no such one.
struct ListedElement {
    int number = 0;
    QPoint centre;
};
std::optional<ListedElement> listed(const QByteArray& request, const QString& role, const QString& label)
{
    const QRegularExpression line(QStringLiteral(R"(\[(\d+)\]\*? %1 \\"%2\\"  @ (\d+),(\d+) (\d+)x(\d+))")
                                      .arg(role, QRegularExpression::escape(label)));
    const QRegularExpressionMatch found = line.match(QString::fromUtf8(request));
    if (!found.hasMatch())
        return std::nullopt;
    const auto number = [&](int field) { return found.captured(field).toInt(); };
    return ListedElement { number(1), QPoint(number(2) + number(4) / 2, number(3) + number(5) / 2) };
}

// A reply asks for clicks at places in another program's window, which go
// through the overlay above the whole screen: at a label, which has no press
// action and so is clicked at its centre, and at the centre of a button by
// its place in the window's screenshot, which presses it and so closes the
// program; at every scale.
TEST_P(VelkinPointClickTest, AClickAtAButtonsPlaceInTheScreenshotPressesIt)
{
    const QByteArray acting = "you're acting on the user's computer";
    int steps = 0;
    bool labelClicked = false;
    std::optional<QPoint> clicked;
    QByteArray firstStep;
    QByteArray afterClick;
    server->onRequest = [&](const ReceivedRequest& request) {
        if (request.path != u"/v1/chat")
            return;
        QByteArray reply = "Pressing it. [ACT:press yes in the question]";
        if (request.body.contains(acting)) {
            if (++steps == 1)
                firstStep = request.body;
            if (clicked && afterClick.isEmpty())
                afterClick = request.body;
            const auto text = listed(request.body, QStringLiteral("text"), QStringLiteral("Proceed?"));
            const auto yes = listed(request.body, QStringLiteral("button"), QStringLiteral("Yes"));
            if (steps == 1 && text) {
                labelClicked = true;
                reply = "[CLICK:" + QByteArray::number(text->number) + ']';
            } else if (!clicked && yes) {
                clicked = yes->centre;
                reply = "[CLICK:" + QByteArray::number(clicked->x()) + ',' + QByteArray::number(clicked->y()) + ']';
            } else {
                reply = "[DONE:pressed it]";
            }
        }
        server->answer("POST", QStringLiteral("/v1/chat"), { .body = modelReply(reply) });
    };

    auto velkin = launch();
    signIn(*velkin);
    ASSERT_TRUE(waitUntil([&] { return !XWindows::shown(*display, QStringLiteral("Velkin overlay")).isEmpty(); }, 10s));

    // The program draws at the display's scale: its resting notch, say.
    const QSize resting = (NotchGeometry::fallbackRestingSize * GetParam().scale).toSize();
    ASSERT_TRUE(runUntil([&] {
        return XWindows::shownFrames(*display, QStringLiteral("Velkin notch")).value(0).size() == resting;
    }, 10s)) << ::testing::PrintToString(XWindows::shownFrames(*display, QStringLiteral("Velkin notch")));

    std::unique_ptr<TestProcess> question;
    try {
        QProcessEnvironment gtk = environment;
        gtk.insert(QStringLiteral("GTK_CSD"), QStringLiteral("0"));
        question = std::make_unique<TestProcess>(QStringLiteral("zenity"),
            QStringList { QStringLiteral("--question"), QStringLiteral("--title=Front app question"),
                QStringLiteral("--text=Proceed?") },
            gtk);
    } catch (const TestEnvironmentError& error) {
        GTEST_SKIP() << error.what();
    }
    // The question is the front app when the user asks.
    ASSERT_TRUE(runUntil([&] {
        const QString shown = XWindows::shown(*display, QStringLiteral("Front app question")).value(0);
        return !shown.isEmpty() && XWindows::focused(*display) == shown;
    }, 20s)) << "the question did not take the keyboard";

    // Asked in the notch's text box, again while no chat came of it (a tap
    // or a Return that comes before the box is ready counts for nothing).
    const auto asked = [&] { return !chatRequests().isEmpty(); };
    ASSERT_TRUE(runUntil([&] {
        if (asked())
            return true;
        if (!openTextBox(*velkin))
            return false;
        display->run(QStringLiteral("xdotool"),
            { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("Say yes to it") });
        display->run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Return") });
        return waitUntil(asked, 10s);
    }, 60s)) << velkin->log().join(u'\n').toStdString();

    QProcess& answer = question->process();
    const bool answered = waitUntil([&] { return answer.state() == QProcess::NotRunning; }, 60s);
    // The step's text without its picture.
    const QString step = QString::fromUtf8(firstStep).remove(QRegularExpression(QStringLiteral("data:image/[^\"]*")));
    ASSERT_TRUE(labelClicked && clicked) << "no step listed the question's label and Yes button:\n"
                                         << step.toStdString() << "\n" << velkin->log().join(u'\n').toStdString();
    EXPECT_TRUE(answered) << "the click at " << clicked->x() << "," << clicked->y()
                          << " did not press Yes\n" << velkin->log().join(u'\n').toStdString();
    EXPECT_EQ(answer.exitCode(), 0) << "zenity's status for Yes";
    EXPECT_TRUE(velkin->log().filter(QStringLiteral("covers that point")).isEmpty())
        << velkin->log().join(u'\n').toStdString();
    // Yes closed the question: the click was done, the model reads next that
    // zenity quit, and the run ends as the model says.
    EXPECT_TRUE(velkin->waitForLine(QStringLiteral("Acting ended: finished"), 30s));
    EXPECT_TRUE(afterClick.contains("zenity quit.")) << QString::fromUtf8(afterClick)
        .remove(QRegularExpression(QStringLiteral("data:image/[^\"]*"))).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Scales, VelkinPointClickTest,
    testing::Values(DisplayScale { "Scale1", QSize(1920, 1080), 1 }, DisplayScale { "Scale2", QSize(3840, 2160), 2 }),
    scaleName);

} // namespace
} // namespace velkin
