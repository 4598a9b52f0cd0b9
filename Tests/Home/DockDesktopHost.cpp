// A child for the agent dock's desktop tests, run on a private X server: the
// notch windows, the agent dock over two agents that finished, the ask to
// allow an app action and the computer driver, all in one process as in the
// application. Prints "ready", then reads commands on standard input, one a
// line, and answers each with one line:
//   ask                  shows the ask to allow an app action: "done"; its
//                        answer comes later as "answer allow" or "answer deny"
//   allow                the Allow button's centre on screen: "x y", in X's
//                        space
//   apps                 "own listed" or "own not listed": whether the
//                        driver offers an agent this program
//   click-own            an agent's click on this program by its name
//   read <app>           an agent reads the app: "size <w> <h>" of its
//                        screenshot, or "refused <why>"
//   click <app> <x> <y>  an agent's click at a pixel of the app's last
//                        screenshot: "clicked" or "refused <why>"

#include "Computer/ComputerDriver.h"
#include "Computer/SystemComputer.h"
#include "Core/Computer/ComputerAction.h"
#include "Core/Input/PostedKeys.h"
#include "Core/Integrations/AppNames.h"
#include "Core/Support/Calendar.h"
#include "Core/Support/Detach.h"
#include "Core/Support/ErrorText.h"
#include "Core/Support/SystemClock.h"
#include "Core/Support/SystemSleeper.h"
#include "Core/Wozzles/WozzleChatFixture.h"
#include "Home/Dock/AppApprovalPanel.h"
#include "Home/Dock/DockPanelWindow.h"
#include "Home/Dock/WozzleDockController.h"
#include "Home/Dock/WozzleDockState.h"
#include "Home/Dock/WozzleDockWindows.h"
#include "NotchHost.h"
#include "SharedUI/ViewModules.h"
#include "TestSupport/HostCommands.h"

#include <QApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <algorithm>

namespace {

using namespace velkin;
using namespace Qt::StringLiterals;
using HostCommands::say;

class SlugNames final : public AppNames {
public:
    QString name(const QString& slug) const override { return slug; }
    QString slug(QStringView app) const override { return app.toString(); }
    QList<ServerApp> serverApps() const override { return {}; }
};

QQuickItem* itemWithText(QQuickItem* item, const QString& text)
{
    if (item->property("text").toString() == text)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = itemWithText(child, text))
            return found;
    return nullptr;
}

// An agent of its own, so that nothing it does counts as the companion's.
const ComputerActor agent = ComputerActor::wozzle(QUuid::createUuid());

QCoro::Task<void> answer(QCoro::Task<QString> work)
{
    QString line;
    try {
        line = co_await std::move(work);
    } catch (...) {
        line = u"refused "_s + errorText(std::current_exception());
    }
    say(line);
}

QCoro::Task<QString> listsOwn(ComputerDriver& driver)
{
    const QList<ComputerApp> apps = co_await driver.apps(false);
    const bool listed = std::any_of(
        apps.cbegin(), apps.cend(), [](const ComputerApp& app) { return app.pid == QCoreApplication::applicationPid(); });
    co_return listed ? u"own listed"_s : u"own not listed"_s;
}

QCoro::Task<QString> readApp(ComputerDriver& driver, QString app)
{
    const std::optional<ComputerState> state = co_await driver.state(app, std::nullopt, agent, {});
    if (!state)
        co_return u"refused nothing read"_s;
    co_return u"size %1 %2"_s.arg(state->screenshotSize.width()).arg(state->screenshotSize.height());
}

QCoro::Task<QString> click(ComputerDriver& driver, ComputerAction action)
{
    co_await driver.perform(std::move(action), agent, {});
    co_return u"clicked"_s;
}

QList<Chat> finishedAgents()
{
    return { fixture::agentChat({ fixture::runMessage(WozzleWork::State::Done, u"Found three flights"_s) }),
        fixture::agentChat({ fixture::runMessage(WozzleWork::State::Done, u"The report is ready"_s) },
            fixture::profile(u"Quill"_s, u"Writes things."_s)) };
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);

    SystemClock clock;
    SystemSleeper sleeper;
    QQmlEngine views;

    NotchHost notch(clock, sleeper, views);

    const QList<Chat> agents = finishedAgents();
    WozzleDockWindows dockWindows(views, clock);
    WozzleDockController dock({
        .panels = dockWindows,
        .clock = clock,
        .sleeper = sleeper,
        .dockedAgents = [&] { return agents; },
        .isVisible = [] { return true; },
        .isLocked = [] { return false; },
        .visibleFrame = &WozzleDockWindows::mainVisibleFrame,
        .pointer = &WozzleDockWindows::pointer,
        .callOnPointerMotion = [&](std::function<void()> moved) { return dockWindows.callOnPointerMotion(std::move(moved)); },
    });
    WozzleDockState dockState(dock.dock(), clock, Calendar::system());
    dockWindows.attach(dockState);
    dock.install();

    SlugNames names;
    AppApprovalPanel approval({
        .engine = views,
        .names = names,
        .pointer = &WozzleDockWindows::pointer,
        .displays = &AppApprovalPanel::desktopDisplays,
    });

    PostedKeys postedKeys;
    SystemComputer computer({ {}, [] { }, sleeper, postedKeys, clock });
    ComputerDriver& driver = computer.driver();

    HostCommands::read(&app, [&](const QStringList& words) {
        const QString command = words.value(0);
        if (command == u"ask") {
            approval.show({ u"gmail"_s, u"Send Email"_s, { { u"To"_s, u"ada@example.com"_s } } },
                [](bool allow) { say(allow ? u"answer allow"_s : u"answer deny"_s); });
            say(u"done"_s);
        } else if (command == u"allow") {
            DockPanelWindow* window = approval.window();
            QQuickItem* label = window ? itemWithText(&window->content(), u"Allow"_s) : nullptr;
            if (!label) {
                say(u"no Allow button"_s);
                return;
            }
            const QPoint centre = label->mapToGlobal(QPointF(label->width() / 2, label->height() / 2)).toPoint();
            say(u"%1 %2"_s.arg(centre.x()).arg(centre.y()));
        } else if (command == u"apps") {
            detach(answer(listsOwn(driver)), &app);
        } else if (command == u"click-own") {
            detach(answer(click(driver,
                       { ComputerAction::Click { QCoreApplication::applicationName(), { ClickTarget::Element { 1 } } } })),
                &app);
        } else if (command == u"read" && words.size() == 2) {
            detach(answer(readApp(driver, words[1])), &app);
        } else if (command == u"click" && words.size() == 4) {
            detach(answer(click(driver,
                       { ComputerAction::Click {
                           words[1], { ClickTarget::Point { words[2].toLongLong(), words[3].toLongLong() } } } })),
                &app);
        } else {
            say(u"unknown command: "_s + words.join(u' '));
        }
    });
    QTimer::singleShot(0, [] { say(u"ready"_s); });
    return app.exec();
}
