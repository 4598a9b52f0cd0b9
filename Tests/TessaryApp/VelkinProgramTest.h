#pragma once

// The Velkin program on private desktops, shared by the program tests. Each
// file that includes this gets its own copy of these fixtures, so a file names
// its own test suites (a fixture of its own deriving from these) rather than
// adding tests to another file's suites.

#include "Computer/AtspiTree.h"
#include "ControlCensus.h"
#include "TestSupport/FakeDeepgramService.h"
#include "TestSupport/FakeVelkinServer.h"
#include "TestSupport/ProgramDesktop.h"
#include "TestSupport/PulseAudioServer.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/SecretService.h"
#include "TestSupport/SessionBus.h"
#include "TestSupport/TestProcess.h"
#include "TestSupport/TestTime.h"
#include "TestSupport/XScreenReader.h"
#include "TestSupport/XServer.h"
#include "TestSupport/XWindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonValue>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <optional>

namespace velkin {

// A text one of the program's windows shows, where it shows it on screen.
// Outside the unnamed namespace below: the screen reader's coroutines hand
// it through templates of other headers.
struct ShownText {
    QString text;
    QRect frame;
    bool isButton = false;
    // Its role as the computer driver names it ("AXButton", "AXMenuItem").
    QString role;
};

namespace {

using namespace std::chrono_literals;

// The program these tests run: this build's, or the one that
// VELKIN_TEST_PROGRAM names (the optimised build the user runs, say).
const QString program = qEnvironmentVariable("VELKIN_TEST_PROGRAM", QStringLiteral(VELKIN_PATH));

// What a launch logs, in the order its start-up runs.
const QStringList startUp {
    QStringLiteral("Velkin launching"),
    QStringLiteral("Start-up: overlay and window sharing"),
    QStringLiteral("Start-up: chats loaded"),
    QStringLiteral("Start-up: routines loaded and ticking"),
    QStringLiteral("Start-up: notch model"),
    QStringLiteral("Start-up: notch windows"),
    QStringLiteral("Start-up: home shortcut and status item"),
    QStringLiteral("Start-up: voice-turn coordinator"),
    QStringLiteral("Start-up: dictation, field listening and the agent announcer"),
    QStringLiteral("Start-up: computer relay"),
    QStringLiteral("Start-up: chat watch"),
    QStringLiteral("Start-up: hotkey consumers"),
    QStringLiteral("Start-up: memory"),
    QStringLiteral("Start-up: front app, input devices and hotkey"),
    QStringLiteral("Start-up: model connection warmed"),
};

// What the notch logs when home opens, on whichever display.
const QRegularExpression homeOpened(QStringLiteral("^Home opened on display \\d+$"));

// One run of the Velkin program; a line or an exit that does not come in
// time fails the test.
class Velkin : public ProgramRun {
public:
    Velkin(const QStringList& arguments, const QProcessEnvironment& environment)
        : ProgramRun(program, arguments, environment)
    {
    }

    bool waitForLine(const QString& line, std::chrono::milliseconds limit = 20s)
    {
        return waitForLine(QRegularExpression(u'^' + QRegularExpression::escape(line) + u'$'), limit);
    }

    bool waitForLine(const QRegularExpression& line, std::chrono::milliseconds limit = 20s)
    {
        const bool seen = ProgramRun::waitForLine(line, limit);
        if (!seen)
            ADD_FAILURE() << "not logged: " << line.pattern().toStdString() << "\n" << rawLog().toStdString();
        return seen;
    }

    int waitForExit(std::chrono::milliseconds limit = 20s)
    {
        const int status = ProgramRun::waitForExit(limit);
        if (status == -1 && !hasEnded())
            ADD_FAILURE() << "the program did not end within " << TestTime::scaled(limit).count()
                          << " ms; its log ends:\n" << logTail();
        return status;
    }
};

// The program's windows as a screen reader reads them from the desktop's
// accessibility bus: every text of the windows that lie within an area.
class ScreenReader {
public:
    ScreenReader(const SessionBus& bus, qint64 pid)
        : m_pid(qint32(pid))
    {
        m_environment.set("DBUS_SESSION_BUS_ADDRESS", bus.address());
        m_environment.unset("AT_SPI_BUS_ADDRESS");
    }

    QList<ShownText> texts(const QRect& area)
    {
        QList<ShownText> found;
        for (const Read& read : reads(area))
            found.append(read.shown);
        return found;
    }

    // Presses, through the bus as a screen reader's user does, the first
    // control reading `text` in the windows that lie within `area` that can
    // be pressed; whether one was there and took the press.
    bool press(const QString& text, const QRect& area)
    {
        for (const Read& read : reads(area)) {
            try {
                if (read.shown.text == text && runAsync(m_tree.perform(QStringLiteral("AXPress"), read.node), 10s))
                    return true;
            } catch (const RunAsyncTimeout&) {
                return false;
            }
        }
        return false;
    }

private:
    struct Read {
        ShownText shown;
        AccessibilityNode node;
    };

    QList<Read> reads(const QRect& area)
    {
        try {
            return runAsync(read(area), 10s);
        } catch (const RunAsyncTimeout&) {
            return {};
        }
    }

    QCoro::Task<QList<Read>> read(QRect area)
    {
        QList<Read> found;
        QList<AccessibilityNode> pending;
        for (const AccessibilityWindow& window : co_await m_tree.windows(m_pid)) {
            if (area.intersects(window.frame.toRect()))
                pending.append(window.node);
        }
        // The dock's and home's trees are small; the bound keeps a runaway
        // tree from holding the test.
        for (int visited = 0; !pending.isEmpty() && visited < 2000; ++visited) {
            const AccessibilityNode node = pending.takeFirst();
            if (const auto attributes = co_await m_tree.attributes(node)) {
                const QString value = attributes->value.value_or(QString());
                const QString text = value.isEmpty() ? attributes->title.value_or(QString()) : value;
                const bool isButton = attributes->role == u"AXButton";
                if ((!text.isEmpty() || isButton) && area.intersects(attributes->frame.toRect()))
                    found.append({ { text, attributes->frame.toRect(), isButton, attributes->role }, node });
            }
            pending.append(co_await m_tree.children(node));
        }
        co_return found;
    }

    qint32 m_pid;
    ScopedEnvironment m_environment;
    AtspiTree m_tree { {} };
};

// The frame, as the accessibility bus gives it, of the button that reads
// `text` inside `area` of a screen of `screen`; empty while there is none.
// Every window is read and the button is sorted out by its own frame.
inline QRect buttonFrame(ScreenReader& reader, const QString& text, const QRect& area, const QSize& screen)
{
    for (const ShownText& shown : reader.texts(QRect(QPoint(), screen))) {
        if (shown.isButton && shown.text == text && area.contains(shown.frame))
            return shown.frame;
    }
    return {};
}

// The frame `buttonFrame` gives, once it has kept still for a moment; empty
// when it does not within `limit`. A window still growing into place carries its
// buttons along, and a click aimed where one was a moment ago can land beside
// it.
inline QRect settledButtonFrame(ScreenReader& reader, const QString& text, const std::function<QRect()>& area,
    const QSize& screen, std::chrono::milliseconds limit = 10s)
{
    const std::chrono::milliseconds still = TestTime::scaled(300ms);
    QRect frame;
    QElapsedTimer unchanged;
    const bool settled = runUntil([&] {
        const QRect now = buttonFrame(reader, text, area(), screen);
        if (!unchanged.isValid() || now != frame) {
            frame = now;
            unchanged.start();
        }
        return !frame.isEmpty() && unchanged.elapsed() >= still.count();
    }, limit);
    return settled ? frame : QRect();
}

// The files of the libraries mapped into the process `pid` now, one line
// of /proc's map each; empty once it has ended.
inline QString mappedLibraries(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) ? QString::fromUtf8(maps.readAll()) : QString();
}

// That the window `window` gives takes the pointer on every pixel it draws,
// its input shape inside it, within `limit` (a window still growing or
// fading in may not yet); the failure, with what was seen last, is recorded
// under `name`.
inline void expectInputWhereDrawn(const XServer& display, const std::string& name,
    const std::function<QString()>& window, std::chrono::milliseconds limit = 10s)
{
    std::optional<XScreenReader::InputCover> cover;
    QRect frame;
    const XScreenReader screen(display);
    const bool covered = runUntil([&] {
        const QString id = window();
        if (id.isEmpty())
            return false;
        frame = XWindows::frame(display, id);
        cover = screen.inputCover(id.toUInt());
        return cover && cover->drawn > 0 && cover->uncovered == 0
            && QRect(QPoint(), frame.size()).contains(cover->inputExtents);
    }, limit);
    EXPECT_TRUE(covered) << name << ", window " << ::testing::PrintToString(frame) << ": "
                         << (cover ? cover->uncovered : -1) << " of " << (cover ? cover->drawn : -1)
                         << " drawn pixels take no pointer; input shape extents "
                         << ::testing::PrintToString(cover ? cover->inputExtents : QRect());
}

// "Two" and "OneAndAHalf", for the names of tests run at each scale.
inline std::string scaleTestName(const testing::TestParamInfo<double>& info)
{
    return info.param == 2.0 ? "Two" : info.param == 1.5 ? "OneAndAHalf" : "Scale" + std::to_string(int(info.param * 100));
}

// A colour written "#RRGGBB", as the screen's pixels hold it.
inline quint32 rgbOf(QStringView hex)
{
    return hex.mid(1).toUInt(nullptr, 16);
}

inline std::string texts(const QList<ShownText>& shown)
{
    QStringList lines;
    for (const ShownText& text : shown)
        lines.append(text.text);
    return lines.join(u" | ").toStdString();
}

// The Velkin program on its private desktop (see ProgramDesktop).
class VelkinProgramTest : public ::testing::Test, protected ProgramDesktop {
protected:
    VelkinProgramTest()
        : ProgramDesktop(program)
    {
    }

    void SetUp() override
    {
        ensureCoreApplication();
        try {
            start(screenSize);
            // xdotool also presses the first key of the right Alt's modifier,
            // the left Alt, unless that leaves the modifier. Set once before
            // any key is pressed: changed just before home's shortcut, the
            // press was missed on two starved processors.
            display->run(QStringLiteral("xmodmap"), { QStringLiteral("-e"), QStringLiteral("remove mod1 = Alt_L") });
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
        // The census reads what the windows draw as text through the probe.
        const QString plugins = environment.value(QStringLiteral("QT_PLUGIN_PATH"));
        environment.insert(QStringLiteral("QT_PLUGIN_PATH"),
            plugins.isEmpty() ? QStringLiteral(DRAWN_TEXT_PROBES) : QStringLiteral(DRAWN_TEXT_PROBES) + u':' + plugins);
        environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("velkindrawntexts"));
    }

    std::unique_ptr<Velkin> launch(const QStringList& arguments = {})
    {
        return std::make_unique<Velkin>(arguments, environment);
    }

    // Signs in on the sign-in card, the browser's link coming back through a
    // second launch.
    void signIn(Velkin& velkin) { ASSERT_TRUE(ProgramDesktop::signIn(velkin)) << velkin.rawLog().toStdString(); }

    // Signs in through the link of a second launch while the permission
    // set-up waits at its last step, then presses its buttons through to
    // "All set." and the panel's close, each again until it takes (a press
    // before the panel takes clicks counts for nothing).
    void finishPermissionSetUp(Velkin& velkin)
    {
        const QString state = signInState();
        ASSERT_FALSE(state.isEmpty()) << velkin.log().join(u'\n').toStdString();
        EXPECT_EQ(forward(QStringLiteral("velkin://signed-in?state=%1&ticket=TK").arg(state)), 0);
        ASSERT_TRUE(velkin.waitForLine(QStringLiteral("Permission panel on complete.ask")))
            << velkin.log().join(u'\n').toStdString();
        // The panel's button, on the 1280-point-wide screen.
        const auto pressUntil = [&](int y, const std::function<bool()>& taken) {
            return runUntil([&] {
                QTest::qWait(1000);
                display->run(QStringLiteral("xdotool"),
                    { QStringLiteral("mousemove"), QStringLiteral("640"), QString::number(y), QStringLiteral("click"),
                        QStringLiteral("1") });
                return waitUntil(taken, 2s);
            }, 30s);
        };
        ASSERT_TRUE(pressUntil(159, [&] { return readFile(QStringLiteral("config/Velkin/preferences.json")).contains("\"allSet\""); }))
            << velkin.log().join(u'\n').toStdString();
        ASSERT_TRUE(pressUntil(143, [&] { return velkin.log().contains(QStringLiteral("Permission panel closed")); }))
            << velkin.log().join(u'\n').toStdString();
    }

    // Home opened with its shortcut (Ctrl + right Alt + A); its window, once
    // it has the keyboard, or empty (the failure recorded).
    QString openHomeWithShortcut(Velkin& velkin)
    {
        const auto opened = [&] { return velkin.log().filter(homeOpened).size(); };
        const qsizetype before = opened();
        desktop().run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("ctrl+Alt_R+a") });
        // Looked for again at each check: xdotool's search finds nothing
        // when a window goes away under it, as windows come and go while
        // home opens.
        QString home;
        if (!runUntil([&] {
                // One notch window a screen: home is the one with the keyboard.
                const QString focused = XWindows::focused(desktop());
                home = XWindows::shown(desktop(), QStringLiteral("Velkin notch")).contains(focused) ? focused : QString();
                return opened() > before && !home.isEmpty();
            }, 20s)) {
            ADD_FAILURE() << "home did not open with the keyboard; it is on "
                          << XWindows::focused(desktop()).toStdString()
                          << "\n" << velkin.log().join(u'\n').toStdString();
            return {};
        }
        return home;
    }

    // Each of `screens` screens of 1280 x 720 side by side has its notch at
    // the top centre, without a frame, and its overlay over the whole of it.
    void expectNotchAtTopCentreOfEachScreen(Velkin& velkin, int screens)
    {
        ASSERT_TRUE(velkin.waitForLine(QStringLiteral("Notch windows: %1").arg(screens))) << velkin.log().join(u'\n').toStdString();
        QList<QRect> notchesAsked;
        QList<QRect> overlaysAsked;
        for (int screen = 0; screen < screens; ++screen) {
            notchesAsked.append(QRect(1280 * screen + 550, 0, 180, 32));
            overlaysAsked.append(QRect(1280 * screen, 0, 1280, 720));
        }
        QList<QRect> notches;
        EXPECT_TRUE(waitUntil([&] { return (notches = XWindows::shownFrames(desktop(), QStringLiteral("Velkin notch"))) == notchesAsked; }, 20s))
            << ::testing::PrintToString(notches) << "\n" << velkin.log().join(u'\n').toStdString();
        EXPECT_EQ(XWindows::shownFrames(desktop(), QStringLiteral("Velkin overlay")), overlaysAsked);
    }

    // The chats the model was asked.
    QList<ReceivedRequest> chatRequests() const
    {
        QList<ReceivedRequest> chats = server->requests();
        chats.removeIf([](const ReceivedRequest& request) { return request.path != u"/v1/chat"; });
        return chats;
    }

    // Types `question` into home (its first letter turns the composer to its
    // field) and presses Return, inside `around` when given, again until a
    // chat reaches the server (letters typed before the field has the
    // keyboard are lost, and so is such a press); the chat, or none.
    std::optional<ReceivedRequest> askByKeys(
        const QString& question, const std::function<void(const std::function<void()>& press)>& around = {})
    {
        const qsizetype before = chatRequests().size();
        std::optional<ReceivedRequest> asked;
        runUntil([&] {
            desktop().run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("BackSpace") });
            desktop().run(QStringLiteral("xdotool"), { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), question });
            const auto press = [&] { desktop().run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Return") }); };
            if (around)
                around(press);
            else
                press();
            return waitUntil([&] {
                const QList<ReceivedRequest> chats = chatRequests();
                if (chats.size() > before)
                    asked = chats.last();
                return asked.has_value();
            }, 5s);
        }, 40s);
        return asked;
    }

    // A system tray 64 x 32 at the left end of the screen's top or bottom
    // edge; why not, when trayer cannot run here.
    std::optional<QString> startTray(const QString& edge)
    {
        try {
            tray = std::make_unique<TestProcess>(QStringLiteral("trayer"),
                QStringList { QStringLiteral("--edge"), edge, QStringLiteral("--align"), QStringLiteral("left"),
                    QStringLiteral("--widthtype"), QStringLiteral("pixel"), QStringLiteral("--width"), QStringLiteral("64"),
                    QStringLiteral("--heighttype"), QStringLiteral("pixel"), QStringLiteral("--height"), QStringLiteral("32") },
                environment);
        } catch (const TestEnvironmentError& error) {
            return QString::fromUtf8(error.what());
        }
        return std::nullopt;
    }

    // Whether the tray took the desktop's tray selection in time.
    bool trayIsUp() const
    {
        const XScreenReader screen(*display);
        return waitUntil([&screen] { return screen.isOwned("_NET_SYSTEM_TRAY_S0"); }, 10s);
    }

    // A point just inside the lowest thing drawn on a card's centre line,
    // the card's button where it has one; a null point when the card is
    // still empty.
    QPoint lowestDrawnOnCard(const QRect& card) const
    {
        const XScreenReader screen(*display);
        const int x = card.center().x();
        const quint32 ground = screen.pixel(QPoint(x, card.bottom() - 2));
        for (int y = card.bottom() - 2; y > card.top(); --y) {
            if (screen.pixel(QPoint(x, y)) != ground)
                return QPoint(x, y - 6);
        }
        return {};
    }

    // The X server's screen, set before SetUp.
    QSize screenSize { 1280, 800 };
    std::unique_ptr<TestProcess> tray;
};

// The program in a Wayland session as a GNOME desktop starts one: mutter
// with Xwayland and `screens` screens of 1280 x 720 side by side.
class VelkinWaylandDesktopTest : public VelkinProgramTest {
protected:
    void SetUp() override
    {
        VelkinProgramTest::SetUp();
        if (IsSkipped())
            return;
        try {
            startSession();
            // As on the X server: xdotool's right Alt without the left.
            desktop().run(QStringLiteral("xmodmap"), { QStringLiteral("-e"), QStringLiteral("remove mod1 = Alt_L") });
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
    }

    // Starts the compositor, mutter; another desktop's fixture starts its own.
    virtual void startSession() { startWaylandSession(QSize(1280, 720), screens); }

    int screens = 1;
};

// A colour read off the screen.
struct Glow {
    int red = 0;
    int green = 0;
    int blue = 0;

    static Glow of(quint32 rgb) { return { int(rgb >> 16 & 0xff), int(rgb >> 8 & 0xff), int(rgb & 0xff) }; }
    int value() const { return std::max({ red, green, blue }); }
    std::string name() const { return QString::asprintf("#%02x%02x%02x", red, green, blue).toStdString(); }
};

// A desktop on which the talk key can listen: the accessibility bus is on
// and the sound server offers a microphone.
class VelkinNotchTest : public VelkinProgramTest {
protected:
    VelkinNotchTest() { accessibility = SessionBus::Accessibility::On; }

    void SetUp() override
    {
        VelkinProgramTest::SetUp();
        if (IsSkipped())
            return;
        try {
            startSoundServer();
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
    }

    // The frame of the one notch window; an empty one while it is not shown.
    QRect notchFrame() const { return XWindows::shownFrames(*display, QStringLiteral("Velkin notch")).value(0); }

    void pointAt(QPoint point) const
    {
        // xdotool reads a negative coordinate as an option, and the X server
        // keeps the pointer on the screen anyway: a point beyond the screen's
        // left or top edge is that edge.
        display->run(QStringLiteral("xdotool"),
            { QStringLiteral("mousemove"), QString::number(std::max(point.x(), 0)),
                QString::number(std::max(point.y(), 0)) });
    }

    // Presses the talk keys (Ctrl + left Alt) and gives back when they went
    // down, for `releaseTalkKeys`.
    QElapsedTimer pressTalkKeys() const
    {
        display->run(QStringLiteral("xdotool"), { QStringLiteral("keydown"), QStringLiteral("Control_L"), QStringLiteral("Alt_L") });
        QElapsedTimer held;
        held.start();
        return held;
    }

    // Lets go of the talk keys, but never sooner than a hold: the program
    // takes a release within 0.3 s of the press for a tap and starts no turn,
    // and a fast machine gets through a test's checks well within that.
    void releaseTalkKeys(const QElapsedTimer& held) const
    {
        constexpr qint64 shortestSureHold = 600;
        if (held.elapsed() < shortestSureHold)
            QTest::qWait(int(shortestSureHold - held.elapsed()));
        display->run(QStringLiteral("xdotool"), { QStringLiteral("keyup"), QStringLiteral("Alt_L"), QStringLiteral("Control_L") });
    }

    // Control tapped twice opens the notch's text box; whether its field took
    // the keyboard in time. The notch window may still hold the keyboard from
    // a turn before, and the field takes it a moment after its window, so
    // only the field's own focus says the box is ready for the first letter.
    bool openTextBox(const Velkin& velkin) const
    {
        display->run(QStringLiteral("xdotool"),
            { QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150"), QStringLiteral("Control_L"),
                QStringLiteral("Control_L") });
        // The first opening creates the field, which under load can take many
        // seconds. Not runUntil: a missed tap is no failure while the caller
        // may tap again.
        ControlCensus census(*bus, velkin.pid());
        return waitUntil([&] { return census.focused().startsWith(u"AXTextField"); }, 30s);
    }

    // The brightest colour on the middle line of the right quarter of the
    // notch window, where the pill's mark glows in its mode's colour.
    Glow brightestInPillGlow() const
    {
        const XScreenReader screen(*display);
        const QRect pill = notchFrame();
        Glow brightest;
        for (int x = pill.left() + pill.width() * 3 / 4; x < pill.right(); x += 2) {
            const Glow colour = Glow::of(screen.pixel(QPoint(x, pill.center().y())));
            if (colour.value() > brightest.value())
                brightest = colour;
        }
        return brightest;
    }
};

// A desktop where the user talks to the program: the microphone hears speech
// made with espeak-ng, which the fake speech-to-text service takes.
class VelkinVoiceTest : public VelkinNotchTest {
protected:
    void SetUp() override
    {
        VelkinNotchTest::SetUp();
        if (IsSkipped())
            return;
        speechToText = std::make_unique<FakeDeepgramService>();
        if (!speechToText->isListening())
            GTEST_SKIP() << "the fake speech-to-text service could not listen on 127.0.0.1";
        environment.insert(QStringLiteral("TESSARY_SPEECH_TO_TEXT_URL"), speechToText->baseURL().toString());
        server->answer("POST", QStringLiteral("/v1/stt/token"), FakeAnswer::json(200, R"({"token":"stt-1"})"));
    }

    // Holds the talk keys while the microphone hears `text` (and the user
    // does `meanwhile`), and lets go once the words have reached the
    // speech-to-text service.
    void talk(const QString& text, const std::function<void()>& meanwhile = {})
    {
        // Keys pressed while the companion still speaks open nothing: the
        // user lets go and tries again, as people do.
        const std::size_t before = speechToText->connections().size();
        const auto listens = [&] { return speechToText->connections().size() > before; };
        EXPECT_TRUE(runUntil([&] {
            display->run(QStringLiteral("xdotool"), { QStringLiteral("keydown"), QStringLiteral("Control_L"), QStringLiteral("Alt_L") });
            if (waitUntil(listens, 5s))
                return true;
            display->run(QStringLiteral("xdotool"), { QStringLiteral("keyup"), QStringLiteral("Alt_L"), QStringLiteral("Control_L") });
            QTest::qWait(500);
            return false;
        }, 90s)) << "the talk keys open a speech-to-text session";
        {
            const auto speaking = say(text);
            if (meanwhile)
                meanwhile();
            runUntil([&] { return speaking->process().state() == QProcess::NotRunning; }, 20s);
        }
        display->run(QStringLiteral("xdotool"), { QStringLiteral("keyup"), QStringLiteral("Alt_L"), QStringLiteral("Control_L") });
    }

    // A short spoken clip, as the speech service answers.
    QByteArray clip()
    {
        const QString wav = files.filePath(QStringLiteral("clip.wav"));
        const QString mp3 = files.filePath(QStringLiteral("clip.mp3"));
        display->run(QStringLiteral("espeak-ng"), { QStringLiteral("-w"), wav, QStringLiteral("Okay.") });
        display->run(QStringLiteral("lame"), { QStringLiteral("--quiet"), wav, mp3 });
        QFile file(mp3);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Speech played into the desktop's microphone, made with espeak-ng.
    std::unique_ptr<TestProcess> say(const QString& text)
    {
        const QString wav = files.filePath(QStringLiteral("speech-%1.wav").arg(++spoken));
        display->run(QStringLiteral("espeak-ng"), { QStringLiteral("-w"), wav, text });
        return sound->play(wav);
    }

    std::unique_ptr<FakeDeepgramService> speechToText;
    QTemporaryDir files;
    int spoken = 0;
};

} // namespace
} // namespace velkin
