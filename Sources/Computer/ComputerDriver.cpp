#include "Computer/ComputerDriver.h"

#include "Computer/DriverCopy.h"
#include "Computer/WorkspaceError.h"
#include "Core/Computer/AppMatcher.h"
#include "Core/Computer/ComputerGuard.h"
#include "Core/Computer/ComputerNotes.h"
#include "Core/Computer/TaskBrowser.h"
#include "Core/Support/CancelledError.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Overloaded.h"

#include <QPointer>
#include <QScopeGuard>

#include <algorithm>

namespace velkin {

namespace {

using namespace std::chrono_literals;

ComputerError failed(const QString& sentence)
{
    return ComputerError(ComputerError::Failed { sentence });
}

ComputerState emptyState(const QString& app, const QString& note)
{
    ComputerState state;
    state.app = app;
    state.note = note;
    return state;
}

ComputerApp notRunning(const OpenableApp& app, qint32 pid)
{
    return ComputerApp {
        .name = app.name,
        .bundleID = app.bundleID,
        .pid = pid,
        .isFrontmost = false,
        .windowTitles = {},
        .bundlePath = app.path,
    };
}

std::optional<ComputerApp> withPID(const QList<ComputerApp>& apps, qint32 pid)
{
    const auto found = std::find_if(apps.begin(), apps.end(), [pid](const ComputerApp& app) { return app.pid == pid; });
    return found == apps.end() ? std::nullopt : std::optional(*found);
}

bool sameBundle(const std::optional<QString>& a, const std::optional<QString>& b)
{
    return a.value_or(QString()).toLower() == b.value_or(QString()).toLower();
}

QPointF centre(const QRectF& rect)
{
    return rect.center();
}

std::chrono::milliseconds seconds(double value)
{
    return std::chrono::milliseconds(qint64(value * 1000));
}

} // namespace

ComputerDriver::ComputerDriver(Dependencies dependencies, CollectionLimits limits, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
    , m_limits(limits)
{
}

ComputerDriver::~ComputerDriver()
{
    m_frontWatch.cancel();
}

const QStringList& ComputerDriver::openableSchemes()
{
    static const QStringList schemes { QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto") };
    return schemes;
}

QCoro::Task<QList<ComputerApp>> ComputerDriver::apps(bool includingWindows)
{
    auto held = co_await m_serial.lock();
    QList<ComputerApp> result;
    const QList<ComputerApp> running = co_await runningApps();
    for (ComputerApp app : running) {
        if (ComputerGuard::refusal(app, ComputerActor::buddy(), m_dependencies.ownBundlePath))
            continue;
        if (includingWindows) {
            app.windowTitles.clear();
            const QList<AccessibilityWindow> windows = co_await m_dependencies.tree.windows(app.pid);
            for (const AccessibilityWindow& window : windows)
                app.windowTitles.append(window.title);
        }
        result.append(std::move(app));
    }
    co_return result;
}

QCoro::Task<std::optional<ComputerState>> ComputerDriver::perform(ComputerAction action, ComputerActor actor,
    CancelToken cancel)
{
    auto held = co_await m_serial.lock(cancel);
    // The action in hand is the only one: the lock lets no other run now.
    m_cancel = cancel;
    const auto forget = qScopeGuard([this] { m_cancel = CancelToken(); });
    co_return co_await performNow(std::move(action), std::move(actor));
}

QCoro::Task<void> ComputerDriver::endTask(ComputerActor actor)
{
    auto held = co_await m_serial.lock();
    m_taskWindows.removeIf([&actor](const auto& entry) { return entry.first == actor; });
}

QCoro::Task<QList<ComputerApp>> ComputerDriver::runningApps()
{
    QList<ComputerApp> apps = co_await m_dependencies.tree.runningApps();
    apps.removeIf([this](const ComputerApp& app) { return app.pid == m_dependencies.ownPid; });
    co_return apps;
}

void ComputerDriver::throwIfCancelled() const
{
    CancelledError::throwIfCancelled(m_cancel);
}

QCoro::Task<std::optional<ComputerState>> ComputerDriver::performNow(ComputerAction action, ComputerActor actor)
{
    throwIfCancelled();
    if (!co_await m_dependencies.tree.isTrusted()) {
        if (m_dependencies.onMissingPermission)
            m_dependencies.onMissingPermission();
        throw ComputerError(ComputerError::NoAccessibility {});
    }

    if (auto* read = std::get_if<ComputerAction::Read>(&action.value)) {
        const ComputerApp app = co_await resolve(read->app, actor);
        co_return co_await this->read(app, read->window, actor, std::nullopt);
    }
    if (auto* click = std::get_if<ComputerAction::Click>(&action.value)) {
        const ComputerApp app = co_await resolve(click->app, actor);
        co_return co_await this->click(app, click->target, click->clicks, click->button, actor);
    }
    if (auto* type = std::get_if<ComputerAction::Type>(&action.value)) {
        const ComputerApp app = co_await resolve(type->app, actor);
        co_return co_await this->type(type->text, type->element, app, actor);
    }
    if (auto* set = std::get_if<ComputerAction::SetValue>(&action.value)) {
        const ComputerApp app = co_await resolve(set->app, actor);
        co_return co_await setValue(set->element, set->value, app, actor);
    }
    if (auto* key = std::get_if<ComputerAction::Key>(&action.value)) {
        const ComputerApp app = co_await resolve(key->app, actor);
        co_return co_await press(key->combo, app, actor);
    }
    if (auto* scroll = std::get_if<ComputerAction::Scroll>(&action.value)) {
        const ComputerApp app = co_await resolve(scroll->app, actor);
        co_return co_await this->scroll(app, scroll->target, scroll->direction, scroll->pages, actor);
    }
    if (auto* open = std::get_if<ComputerAction::OpenApp>(&action.value))
        co_return co_await openApp(open->app, actor);
    if (auto* open = std::get_if<ComputerAction::OpenURL>(&action.value))
        co_return co_await openURL(open->url, open->app, actor);
    co_return std::nullopt;
}

// Reading ---------------------------------------------------------------------

std::optional<AccessibilityWindow> ComputerDriver::pick(const QList<AccessibilityWindow>& windows,
    const std::optional<QString>& name)
{
    if (name && !name->isEmpty()) {
        for (const AccessibilityWindow& window : windows) {
            if (window.title.contains(*name, Qt::CaseInsensitive))
                return window;
        }
    }
    for (const auto test : { &AccessibilityWindow::isFocused, &AccessibilityWindow::isMain,
             &AccessibilityWindow::isStandard }) {
        for (const AccessibilityWindow& window : windows) {
            if (window.*test)
                return window;
        }
    }
    if (windows.isEmpty())
        return std::nullopt;
    return windows.first();
}

QCoro::Task<ComputerState> ComputerDriver::read(ComputerApp app, std::optional<QString> windowTitle,
    ComputerActor actor, std::optional<AccessibilityNode> preferred)
{
    AccessibilityTree& tree = m_dependencies.tree;
    const QList<AccessibilityWindow> windows = co_await tree.windows(app.pid);

    std::optional<AccessibilityWindow> chosen;
    if (preferred) {
        const auto found = std::find_if(windows.begin(), windows.end(),
            [&](const AccessibilityWindow& window) { return tree.isSame(window.node, *preferred); });
        if (found != windows.end())
            chosen = *found;
    }
    const TaskWindow* task = taskWindow(actor);
    if (!chosen && (!windowTitle || windowTitle->isEmpty()) && task && task->pid == app.pid) {
        chosen = liveTaskWindow(app, actor, windows);
        if (!chosen) {
            forget(actor, app.pid);
            co_return emptyState(app.name, ComputerNotes::taskWindowClosed());
        }
    }
    if (!chosen)
        chosen = pick(windows, windowTitle);
    if (!chosen) {
        forget(actor, app.pid);
        co_return emptyState(app.name, ComputerNotes::noWindows(app.name));
    }

    const ScreenshotGeometry geometry(chosen->frame);
    std::optional<QByteArray> screenshot;
    std::optional<QString> note;
    if (chosen->isMinimized) {
        note = ComputerNotes::minimised();
    } else if (!m_dependencies.capture.hasPermission()) {
        note = ComputerNotes::noScreenRecording();
        if (m_dependencies.onMissingPermission)
            m_dependencies.onMissingPermission();
    } else if (!chosen->windowID) {
        note = ComputerNotes::noCapture();
    } else {
        screenshot = co_await captureRetryingOnce(*chosen->windowID, geometry.pixelSize());
        if (!screenshot)
            note = ComputerNotes::noCapture();
    }

    ElementCollector collector(tree, m_limits);
    ElementCollector::Result collected = co_await collector.collect(chosen->node, geometry);

    std::optional<qint64> focusedIndex;
    if (const auto focused = co_await tree.focusedElement(app.pid)) {
        for (qsizetype i = 0; i < collected.nodes.size(); ++i) {
            if (tree.isSame(collected.nodes[i], *focused)) {
                focusedIndex = i + 1;
                break;
            }
        }
    }

    store(actor, app.pid, Reading { collected.nodes, geometry, chosen->node });

    QStringList otherWindows;
    for (const AccessibilityWindow& window : windows) {
        if (!tree.isSame(window.node, chosen->node) && !window.title.isEmpty())
            otherWindows.append(window.title);
    }

    ComputerState state;
    state.app = app.name;
    state.windowTitle = chosen->title;
    state.screenshot = screenshot;
    state.screenshotSize = screenshot ? geometry.pixelSize() : QSizeF(0, 0);
    state.elements = std::move(collected.elements);
    state.focusedIndex = focusedIndex;
    state.note = note;
    state.truncated = collected.truncated;
    state.otherWindows = otherWindows;
    co_return state;
}

QCoro::Task<std::optional<QByteArray>> ComputerDriver::captureRetryingOnce(quint32 windowID, QSizeF pixelSize)
{
    const WindowCapture first = co_await m_dependencies.capture.capture(windowID, pixelSize);
    if (first.kind != WindowCapture::Kind::Empty)
        co_return first.data();
    co_await m_dependencies.sleeper.sleep(captureRetry);
    const WindowCapture second = co_await m_dependencies.capture.capture(windowID, pixelSize);
    co_return second.data();
}

QCoro::Task<ComputerState> ComputerDriver::settled(ComputerApp app, ComputerActor actor, std::optional<QString> note)
{
    co_await m_dependencies.sleeper.sleep(settleTime);
    const auto fresh = withPID(co_await runningApps(), app.pid);
    // The action was done, and closed the app (a question answered, a last
    // window closed): that is what the caller reads next, not a failure.
    if (!fresh) {
        forget(actor, app.pid);
        co_return emptyState(app.name, ComputerNotes::appQuit(app.name));
    }
    std::optional<AccessibilityNode> preferred;
    if (const Reading* reading = storedReading(actor, app.pid))
        preferred = reading->window;
    const ComputerState state = co_await read(*fresh, std::nullopt, actor, preferred);
    co_return note ? state.noting(*note) : state;
}

ComputerDriver::Reading* ComputerDriver::storedReading(const ComputerActor& actor, qint32 pid)
{
    for (StoredReading& stored : m_readings) {
        if (stored.actor == actor && stored.pid == pid)
            return &stored.reading;
    }
    return nullptr;
}

void ComputerDriver::store(const ComputerActor& actor, qint32 pid, Reading reading)
{
    if (Reading* existing = storedReading(actor, pid))
        *existing = std::move(reading);
    else
        m_readings.append(StoredReading { actor, pid, std::move(reading) });
}

void ComputerDriver::forget(const ComputerActor& actor, qint32 pid)
{
    m_readings.removeIf([&](const StoredReading& stored) { return stored.actor == actor && stored.pid == pid; });
}

const ComputerDriver::Reading& ComputerDriver::latestReading(const ComputerApp& app, const ComputerActor& actor) const
{
    for (const StoredReading& stored : m_readings) {
        if (stored.actor == actor && stored.pid == app.pid)
            return stored.reading;
    }
    throw ComputerError(ComputerError::Stale {});
}

QCoro::Task<ComputerDriver::Element> ComputerDriver::element(qint64 number, ComputerApp app, ComputerActor actor)
{
    const Reading& reading = latestReading(app, actor);
    if (number < 1 || number > reading.nodes.size())
        throw ComputerError(ComputerError::Stale {});
    const AccessibilityNode node = reading.nodes[number - 1];
    const auto attributes = co_await m_dependencies.tree.attributes(node);
    if (!attributes)
        throw ComputerError(ComputerError::Stale {});
    co_return Element { node, *attributes };
}

// Acting ----------------------------------------------------------------------

QCoro::Task<ComputerApp> ComputerDriver::resolve(QString name, ComputerActor actor)
{
    auto matched = AppMatcher::match(name, co_await runningApps());
    if (auto* error = std::get_if<ComputerError>(&matched))
        throw *error;
    const ComputerApp app = std::get<ComputerApp>(std::move(matched));
    refuse(app, actor);
    co_return app;
}

void ComputerDriver::refuse(const ComputerApp& app, const ComputerActor& actor) const
{
    if (auto refusal = ComputerGuard::refusal(app, actor, m_dependencies.ownBundlePath))
        throw *refusal;
}

void ComputerDriver::refuse(const OpenableApp& app, const ComputerActor& actor) const
{
    refuse(notRunning(app, 0), actor);
}

QCoro::Task<void> ComputerDriver::waitIfBusy(ComputerApp app, bool typing)
{
    throwIfCancelled();
    const auto current = withPID(co_await runningApps(), app.pid);
    throwIfCancelled();
    if (!current || !current->isFrontmost)
        co_return;
    const double quiet = std::chrono::duration<double>(quietTime).count();
    const double limit = std::chrono::duration<double>(busyLimit).count();
    double idle = m_dependencies.secondsSinceInput();
    if (idle >= quiet)
        co_return;
    // The planned naps add up to the limit; a cancel cuts the current one
    // short and is found at the next check.
    double waited = 0;
    double nap = std::max(quiet - idle, 0.1);
    co_await m_dependencies.sleeper.sleep(seconds(nap), m_cancel);
    for (;;) {
        throwIfCancelled();
        waited += nap;
        idle = m_dependencies.secondsSinceInput();
        if (idle >= quiet)
            co_return;
        if (waited >= limit)
            throw ComputerError(ComputerError::Busy { app.name, typing });
        nap = std::max(quiet - idle, 0.1);
        co_await m_dependencies.sleeper.sleep(seconds(nap), m_cancel);
    }
}

void ComputerDriver::requireInFront(const ComputerApp& app) const
{
    if (m_dependencies.workspace.frontmostPID() != app.pid)
        throw failed(DriverCopy::notInFront(app.name));
}

void ComputerDriver::requireUnderPoint(const ComputerApp& app, QPointF point) const
{
    if (m_dependencies.workspace.pidAt(point) == app.pid)
        return;
    throw failed(m_dependencies.workspace.isNativeWaylandApp(app.pid) ? DriverCopy::pointInWaylandApp(app.name)
                                                                      : DriverCopy::pointCovered(app.name));
}

QCoro::Task<QPointF> ComputerDriver::pointOf(ClickTarget target, ComputerApp app, ComputerActor actor)
{
    if (const auto* point = std::get_if<ClickTarget::Point>(&target.value))
        co_return latestReading(app, actor).geometry.globalPoint(point->x, point->y);
    const Element found = co_await element(std::get<ClickTarget::Element>(target.value).number, app, actor);
    co_return centre(found.attributes.frame);
}

QCoro::Task<ComputerState> ComputerDriver::click(ComputerApp app, ClickTarget target, int clicks, MouseButton button,
    ComputerActor actor)
{
    if (const auto* number = std::get_if<ClickTarget::Element>(&target.value)) {
        const Element found = co_await element(number->number, app, actor);
        if (clicks == 1) {
            const QStringList preferred = button == MouseButton::Left
                ? QStringList { QStringLiteral("AXPress"), QStringLiteral("AXConfirm"), QStringLiteral("AXPick"),
                      QStringLiteral("AXOpen") }
                : QStringList { QStringLiteral("AXShowMenu") };
            const NodeCapabilities capabilities = co_await m_dependencies.tree.capabilities(found.node);
            const auto action = std::find_if(preferred.begin(), preferred.end(),
                [&](const QString& name) { return capabilities.actions.contains(name); });
            if (action != preferred.end()) {
                co_await waitIfBusy(app, false);
                throwIfCancelled();
                if (co_await m_dependencies.tree.perform(*action, found.node))
                    co_return co_await settled(app, actor, std::nullopt);
            }
        }
        co_return co_await postClick(app, centre(found.attributes.frame), clicks, button, actor);
    }
    const QPointF point = co_await pointOf(target, app, actor);
    co_return co_await postClick(app, point, clicks, button, actor);
}

QCoro::Task<ComputerState> ComputerDriver::postClick(ComputerApp app, QPointF point, int clicks, MouseButton button,
    ComputerActor actor)
{
    co_await waitIfBusy(app, false);
    co_await requireTaskWindow(app, actor);
    requireUnderPoint(app, point);
    throwIfCancelled();
    m_dependencies.poster.click(point, button, clicks);
    co_return co_await settled(app, actor, ComputerNotes::pointClick());
}

QCoro::Task<ComputerState> ComputerDriver::type(QString text, std::optional<qint64> number, ComputerApp app,
    ComputerActor actor)
{
    AccessibilityTree& tree = m_dependencies.tree;
    std::optional<AccessibilityNode> target;
    std::optional<NodeAttributes> attributes;
    if (number) {
        const Element found = co_await element(*number, app, actor);
        target = found.node;
        attributes = found.attributes;
    } else {
        const auto task = co_await requireTaskWindow(app, actor);
        target = co_await tree.focusedElement(app.pid);
        if (target) {
            if (task) {
                const auto holder = co_await tree.window(*target);
                if (!holder || !tree.isSame(*holder, task->node))
                    throw failed(ComputerNotes::noFocusInTaskWindow());
            }
            attributes = co_await tree.attributes(*target);
        }
    }
    if (attributes && attributes->isSecure())
        throw ComputerError(ComputerError::Password {});

    co_await waitIfBusy(app, true);
    const bool addressBar = attributes && isAddressBar(*attributes);
    throwIfCancelled();
    if (target) {
        if (number)
            co_await tree.focus(*target);
        if (!addressBar) {
            const NodeCapabilities capabilities = co_await tree.capabilities(*target);
            if (capabilities.canSetSelectedText) {
                const bool inserted = co_await tree.setSelectedText(text, *target);
                if (inserted)
                    co_return co_await settled(app, actor, std::nullopt);
            }
        }
    }
    co_await requireTaskWindow(app, actor);
    if (addressBar) {
        const auto focused = co_await tree.focusedElement(app.pid);
        if (!focused || !tree.isSame(*focused, *target))
            throw failed(ComputerNotes::addressBarNotFocused());
    }
    requireInFront(app);
    throwIfCancelled();
    co_await m_dependencies.poster.type(text);
    co_return co_await settled(app, actor, std::nullopt);
}

QCoro::Task<ComputerState> ComputerDriver::setValue(qint64 number, QString value, ComputerApp app,
    ComputerActor actor)
{
    const Element found = co_await element(number, app, actor);
    if (found.attributes.isSecure())
        throw ComputerError(ComputerError::Password {});
    const NodeCapabilities capabilities = co_await m_dependencies.tree.capabilities(found.node);
    if (!capabilities.canSetValue)
        throw ComputerError(ComputerError::NotEditable {});
    co_await waitIfBusy(app, true);
    throwIfCancelled();
    if (!co_await m_dependencies.tree.setValue(value, found.node))
        throw ComputerError(ComputerError::NotEditable {});
    co_return co_await settled(app, actor, std::nullopt);
}

QCoro::Task<ComputerState> ComputerDriver::press(KeyCombo combo, ComputerApp app, ComputerActor actor)
{
    const auto code = combo.keyCode(m_dependencies.layout());
    if (!code)
        throw ComputerError(ComputerError::UnknownKey { combo.keyName() });
    if (combo.typesCharacter()) {
        if (const auto focused = co_await m_dependencies.tree.focusedElement(app.pid)) {
            const auto attributes = co_await m_dependencies.tree.attributes(*focused);
            if (attributes && attributes->isSecure())
                throw ComputerError(ComputerError::Password {});
        }
    }
    co_await waitIfBusy(app, true);
    co_await requireTaskWindow(app, actor);
    requireInFront(app);
    throwIfCancelled();
    m_dependencies.poster.key(*code, combo.flags());
    co_return co_await settled(app, actor, std::nullopt);
}

QCoro::Task<ComputerState> ComputerDriver::scroll(ComputerApp app, std::optional<ClickTarget> target,
    ScrollDirection direction, int pages, ComputerActor actor)
{
    const auto task = co_await requireTaskWindow(app, actor);
    QPointF point;
    if (target) {
        point = co_await pointOf(*target, app, actor);
    } else if (const Reading* reading = storedReading(actor, app.pid)) {
        point = centre(reading->geometry.windowFrame);
    } else if (task) {
        point = centre(task->frame);
    } else {
        const auto window = pick(co_await m_dependencies.tree.windows(app.pid), std::nullopt);
        if (!window)
            throw ComputerError(ComputerError::Stale {});
        point = centre(window->frame);
    }
    co_await waitIfBusy(app, false);
    co_await requireTaskWindow(app, actor);
    requireUnderPoint(app, point);
    throwIfCancelled();
    m_dependencies.poster.scroll(point, pages * linesPerPage, direction);
    co_return co_await settled(app, actor, std::nullopt);
}

// Opening ---------------------------------------------------------------------

QCoro::Task<ComputerState> ComputerDriver::openApp(QString name, ComputerActor actor)
{
    const QList<ComputerApp> running = co_await runningApps();
    if (const auto app = AppMatcher::exactMatch(name, running)) {
        refuse(*app, actor);
        co_return co_await read(*app, std::nullopt, actor, std::nullopt);
    }
    const auto installed = m_dependencies.workspace.application(name);
    if (!installed) {
        auto matched = AppMatcher::match(name, running);
        if (std::holds_alternative<ComputerError>(matched))
            throw failed(DriverCopy::noSuchApp(name));
        const ComputerApp app = std::get<ComputerApp>(std::move(matched));
        refuse(app, actor);
        co_return co_await read(app, std::nullopt, actor, std::nullopt);
    }
    refuse(*installed, actor);
    throwIfCancelled();
    qint32 pid = 0;
    try {
        pid = co_await m_dependencies.workspace.launch(*installed);
    } catch (const WorkspaceError&) {
        throw failed(DriverCopy::couldNotOpen(installed->name));
    }
    // Running out of time is no error: the app is read as it is.
    for (std::chrono::milliseconds slept { 0 }; slept < windowWait; slept += windowPoll) {
        const QList<AccessibilityWindow> windows = co_await m_dependencies.tree.windows(pid);
        if (!windows.isEmpty())
            break;
        co_await m_dependencies.sleeper.sleep(windowPoll);
    }
    const auto app = withPID(co_await runningApps(), pid);
    co_return co_await read(app ? *app : notRunning(*installed, pid), std::nullopt, actor, std::nullopt);
}

QCoro::Task<std::optional<ComputerState>> ComputerDriver::openURL(QUrl url, std::optional<QString> appName,
    ComputerActor actor)
{
    const QString scheme = url.scheme().toLower();
    if (scheme.isEmpty() || !openableSchemes().contains(scheme))
        throw ComputerError(ComputerError::BadURL {});

    if (scheme != u"mailto") {
        if (const auto browser = co_await taskBrowser(appName, actor))
            co_return co_await openInTaskWindow(url, *browser, actor);
    }

    std::optional<ComputerApp> matched;
    std::optional<OpenableApp> opener;
    if (appName) {
        auto match = AppMatcher::match(*appName, co_await runningApps());
        if (auto* app = std::get_if<ComputerApp>(&match)) {
            refuse(*app, actor);
            matched = *app;
            opener = m_dependencies.workspace.application(app->bundleID.value_or(app->name));
        } else {
            opener = m_dependencies.workspace.application(*appName);
            if (!opener)
                throw failed(DriverCopy::noSuchApp(*appName));
            refuse(*opener, actor);
        }
    }
    throwIfCancelled();
    try {
        co_await m_dependencies.workspace.open(url, opener);
    } catch (const WorkspaceError&) {
        throw failed(DriverCopy::couldNotOpenLink());
    }
    if (!opener)
        co_return std::nullopt;
    co_await m_dependencies.sleeper.sleep(settleTime);
    std::optional<ComputerApp> target = matched;
    if (!target && opener->bundleID) {
        const QList<ComputerApp> running = co_await runningApps();
        const auto found = std::find_if(running.begin(), running.end(),
            [&](const ComputerApp& app) { return app.bundleID == opener->bundleID; });
        if (found != running.end())
            target = *found;
    }
    if (!target)
        co_return std::nullopt;
    co_return co_await read(*target, std::nullopt, actor, std::nullopt);
}

QCoro::Task<std::optional<OpenableApp>> ComputerDriver::taskBrowser(std::optional<QString> appName,
    ComputerActor actor)
{
    WorkspaceOpening& workspace = m_dependencies.workspace;
    std::optional<QString> candidate;
    if (appName) {
        auto match = AppMatcher::match(*appName, co_await runningApps());
        if (auto* app = std::get_if<ComputerApp>(&match))
            candidate = app->bundleID;
        if (!candidate) {
            if (const auto installed = workspace.application(*appName))
                candidate = installed->bundleID;
        }
        if (!TaskBrowser::isSupported(candidate))
            candidate.reset();
    } else {
        candidate = TaskBrowser::choose(workspace.defaultBrowserBundleID(),
            [&workspace](const QString& id) { return workspace.application(id).has_value(); });
    }
    if (!candidate)
        co_return std::nullopt;
    const auto browser = workspace.application(*candidate);
    if (!browser)
        co_return std::nullopt;
    refuse(*browser, actor);
    co_return browser;
}

// Task windows ----------------------------------------------------------------

const ComputerDriver::TaskWindow* ComputerDriver::taskWindow(const ComputerActor& actor) const
{
    for (const auto& [owner, window] : m_taskWindows) {
        if (owner == actor)
            return &window;
    }
    return nullptr;
}

std::optional<AccessibilityWindow> ComputerDriver::liveTaskWindow(const ComputerApp& app, const ComputerActor& actor,
    const QList<AccessibilityWindow>& windows) const
{
    const TaskWindow* task = taskWindow(actor);
    if (!task || task->pid != app.pid)
        return std::nullopt;
    for (const AccessibilityWindow& window : windows) {
        if (m_dependencies.tree.isSame(window.node, task->node)
            || (task->windowID && window.windowID && *task->windowID == *window.windowID))
            return window;
    }
    return std::nullopt;
}

QCoro::Task<std::optional<AccessibilityWindow>> ComputerDriver::requireTaskWindow(ComputerApp app,
    ComputerActor actor)
{
    const TaskWindow* task = taskWindow(actor);
    if (!task || task->pid != app.pid)
        co_return std::nullopt;
    AccessibilityTree& tree = m_dependencies.tree;
    const auto window = liveTaskWindow(app, actor, co_await tree.windows(app.pid));
    if (!window)
        throw failed(ComputerNotes::taskWindowClosed());
    if (window->isFocused)
        co_return window;
    co_await tree.perform(QStringLiteral("AXRaise"), window->node);
    const auto raised = liveTaskWindow(app, actor, co_await tree.windows(app.pid));
    if (raised && raised->isFocused)
        co_return raised;
    throw failed(ComputerNotes::taskWindowNotInFront());
}

bool ComputerDriver::isAddressBar(const NodeAttributes& attributes)
{
    if (attributes.role != u"AXTextField")
        return false;
    QStringList parts;
    for (const auto& part : { attributes.title, attributes.description }) {
        if (part)
            parts.append(part->toLower());
    }
    const QString label = parts.join(u' ');
    const QStringList& marks = TaskBrowser::addressBarLabels();
    return std::any_of(marks.begin(), marks.end(), [&](const QString& mark) { return label.contains(mark); });
}

QCoro::Task<std::optional<AccessibilityNode>> ComputerDriver::addressBar(AccessibilityNode window)
{
    constexpr int visitLimit = 400;
    AccessibilityTree& tree = m_dependencies.tree;
    QList<std::pair<AccessibilityNode, bool>> queue { { std::move(window), false } };
    std::optional<AccessibilityNode> fallback;
    for (qsizetype next = 0; next < queue.size() && next < visitLimit; ++next) {
        const AccessibilityNode node = queue[next].first;
        const bool inToolbar = queue[next].second;
        const auto attributes = co_await tree.attributes(node);
        if (attributes && attributes->role == u"AXTextField") {
            if (isAddressBar(*attributes))
                co_return node;
            if (inToolbar && !fallback)
                fallback = node;
        }
        const bool childrenInToolbar = inToolbar || (attributes && attributes->role == u"AXToolbar");
        const QList<AccessibilityNode> children = co_await tree.children(node);
        for (const AccessibilityNode& child : children)
            queue.append({ child, childrenInToolbar });
    }
    co_return fallback;
}

QCoro::Task<ComputerState> ComputerDriver::openInTaskWindow(QUrl url, OpenableApp browser, ComputerActor actor)
{
    AccessibilityTree& tree = m_dependencies.tree;
    const TaskWindow* task = taskWindow(actor);
    if (!task || !browser.bundleID || browser.bundleID->toLower() != task->bundleID.toLower())
        co_return co_await openNewTaskWindow(url, browser, actor);
    const auto app = withPID(co_await runningApps(), task->pid);
    if (!app)
        co_return co_await openNewTaskWindow(url, browser, actor);
    const auto window = liveTaskWindow(*app, actor, co_await tree.windows(app->pid));
    if (!window)
        co_return co_await openNewTaskWindow(url, browser, actor);
    const auto bar = co_await addressBar(window->node);
    if (!bar)
        co_return co_await openNewTaskWindow(url, browser, actor);

    co_await waitIfBusy(*app, true);
    const auto selectAll = KeyCombo::parse(u"cmd+a");
    const auto code = selectAll ? selectAll->keyCode(m_dependencies.layout()) : std::nullopt;
    bool inFront = true;
    try {
        co_await requireTaskWindow(*app, actor);
    } catch (const ComputerError&) {
        inFront = false;
    }
    if (!inFront)
        co_return co_await openNewTaskWindow(url, browser, actor);
    throwIfCancelled();
    const bool focused = co_await tree.focus(*bar);
    const auto holder = co_await tree.focusedElement(app->pid);
    if (!focused || !holder || !tree.isSame(*holder, *bar) || !code
        || m_dependencies.workspace.frontmostPID() != app->pid)
        co_return co_await openNewTaskWindow(url, browser, actor);

    throwIfCancelled();
    EventPosting& poster = m_dependencies.poster;
    poster.key(*code, selectAll->flags());
    co_await poster.type(url.toString(QUrl::FullyEncoded));
    poster.key(KeyCombo::code(KeyCombo::NamedKey::ForwardDelete), 0);
    poster.key(KeyCombo::code(KeyCombo::NamedKey::ReturnKey), 0);
    co_await m_dependencies.sleeper.sleep(settleTime);
    co_return co_await read(*app, std::nullopt, actor, window->node);
}

QCoro::Task<ComputerState> ComputerDriver::openNewTaskWindow(QUrl url, OpenableApp browser, ComputerActor actor)
{
    WorkspaceOpening& workspace = m_dependencies.workspace;
    const std::optional<qint32> previousFront = workspace.frontmostPID();
    const auto findBrowser = [this, &browser]() -> QCoro::Task<std::optional<ComputerApp>> {
        const QList<ComputerApp> running = co_await runningApps();
        for (const ComputerApp& app : running) {
            if (sameBundle(app.bundleID, browser.bundleID))
                co_return app;
        }
        co_return std::nullopt;
    };

    QList<quint32> known;
    const auto before = co_await findBrowser();
    const bool stable = !before;
    if (before) {
        const QList<AccessibilityWindow> windows = co_await m_dependencies.tree.windows(before->pid);
        for (const AccessibilityWindow& window : windows) {
            if (window.windowID)
                known.append(*window.windowID);
        }
    }
    throwIfCancelled();
    try {
        co_await workspace.openNewWindow(url, browser);
    } catch (const WorkspaceError&) {
        throw failed(DriverCopy::couldNotOpen(browser.name));
    }

    std::optional<ComputerApp> app;
    std::optional<AccessibilityWindow> chosen;
    QList<quint32> previousPoll;
    for (std::chrono::milliseconds total { 0 };; total += windowPoll) {
        co_await m_dependencies.sleeper.sleep(windowPoll);
        app = co_await findBrowser();
        if (app) {
            QList<AccessibilityWindow> fresh;
            QList<quint32> numbers;
            const QList<AccessibilityWindow> windows = co_await m_dependencies.tree.windows(app->pid);
            for (const AccessibilityWindow& window : windows) {
                if (window.windowID && !known.contains(*window.windowID)) {
                    fresh.append(window);
                    numbers.append(*window.windowID);
                }
            }
            const bool agreed = !stable || (!numbers.isEmpty() && numbers == previousPoll);
            previousPoll = numbers;
            if (agreed && !fresh.isEmpty()) {
                const auto focused = std::find_if(fresh.begin(), fresh.end(),
                    [](const AccessibilityWindow& window) { return window.isFocused; });
                const auto main = std::find_if(fresh.begin(), fresh.end(),
                    [](const AccessibilityWindow& window) { return window.isMain; });
                chosen = focused != fresh.end() ? *focused : main != fresh.end() ? *main : fresh.first();
                break;
            }
        }
        if (total + windowPoll >= windowWait)
            throw failed(DriverCopy::noWindowOpened(browser.name));
    }

    m_taskWindows.removeIf([&actor](const auto& entry) { return entry.first == actor; });
    m_taskWindows.append({ actor, TaskWindow { app->pid, browser.bundleID.value_or(QString()), chosen->windowID,
                                      chosen->node } });

    co_await m_dependencies.sleeper.sleep(settleTime);
    if (previousFront && *previousFront != app->pid && workspace.frontmostPID() == app->pid)
        workspace.activate(*previousFront);

    m_frontWatch.cancel();
    m_frontWatch = CancelToken();
    detach(watchFront(previousFront, app->pid, m_frontWatch), this);

    const ComputerState state = co_await read(*app, std::nullopt, actor, chosen->node);
    co_return state.noting(ComputerNotes::taskWindowOpened(app->name));
}

QCoro::Task<void> ComputerDriver::watchFront(std::optional<qint32> previousFront, qint32 browserPID, CancelToken stop)
{
    if (!previousFront || *previousFront == browserPID)
        co_return;
    QPointer guard { this };
    // Copies: the watch may outlive the action that started it.
    WorkspaceOpening& workspace = m_dependencies.workspace;
    Sleeper& sleeper = m_dependencies.sleeper;
    const auto secondsSinceInput = m_dependencies.secondsSinceInput;
    double elapsed = 0;
    const double poll = std::chrono::duration<double>(windowPoll).count();
    const double limit = std::chrono::duration<double>(frontWatchTime).count();
    for (;;) {
        if (stop.isCancelled())
            co_return;
        co_await sleeper.sleep(windowPoll, stop);
        if (!guard || stop.isCancelled())
            co_return;
        elapsed += poll;
        const auto front = workspace.frontmostPID();
        if (elapsed > secondsSinceInput() || !front || (*front != browserPID && *front != *previousFront))
            co_return;
        if (*front == browserPID)
            workspace.activate(*previousFront);
        if (elapsed >= limit)
            co_return;
    }
}

} // namespace velkin
