#include "Computer/AtspiTree.h"

#include "Computer/AtspiRoles.h"
#include "Desktop/Atspi.h"

#include <atspi/atspi-constants.h>

#include <QDBusArgument>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <vector>

namespace velkin {

namespace {

using Atspi::accessibleInterface;
using Atspi::actionInterface;
using Atspi::isReply;
using Atspi::textInterface;

const QString component = QStringLiteral("org.a11y.atspi.Component");
const QString editableText = QStringLiteral("org.a11y.atspi.EditableText");
const QString valueInterface = QStringLiteral("org.a11y.atspi.Value");
const QString documentInterface = QStringLiteral("org.a11y.atspi.Document");
const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");

// The most characters of a node's text read for its value; the model sees
// far fewer.
constexpr int textReadLimit = 4096;

QDBusArgument argumentOf(const QVariant& value)
{
    return value.value<QDBusArgument>();
}

QRectF extentsFrom(const QDBusMessage& reply)
{
    if (!isReply(reply) || reply.signature() != u"(iiii)")
        return {};
    int x = 0, y = 0, width = 0, height = 0;
    const QDBusArgument argument = argumentOf(reply.arguments().first());
    argument.beginStructure();
    argument >> x >> y >> width >> height;
    argument.endStructure();
    if (width < 0 || height < 0)
        return {};
    return QRectF(x, y, width, height);
}

// The value of a Properties.Get reply; invalid for an error.
QVariant variantOf(const QDBusMessage& reply)
{
    return isReply(reply) ? reply.arguments().first().value<QDBusVariant>().variant() : QVariant();
}

QMap<QString, QString> textMapFrom(const QDBusMessage& reply)
{
    if (!isReply(reply) || reply.signature() != u"a{ss}")
        return {};
    QMap<QString, QString> map;
    argumentOf(reply.arguments().first()) >> map;
    return map;
}

std::optional<QString> nonEmpty(const QVariant& value)
{
    const QString text = value.toString();
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

QString executable(qint32 pid)
{
    return QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
}

} // namespace

AtspiTree::AtspiTree(Dependencies dependencies)
    : m_dependencies(std::move(dependencies))
    , m_bus({ .callTimeout = callTimeout, .quarantine = quarantine })
{
}

std::optional<quint32> AtspiTree::windowID(const QRectF& frame, const QList<ServerWindow>& windows)
{
    const auto near = [&frame](const QRectF& other) {
        return std::abs(other.x() - frame.x()) <= 2 && std::abs(other.y() - frame.y()) <= 2
            && std::abs(other.width() - frame.width()) <= 2 && std::abs(other.height() - frame.height()) <= 2;
    };
    std::optional<quint32> found;
    for (const ServerWindow& window : windows) {
        if (!near(window.frame) && !near(window.outerFrame))
            continue;
        if (found)
            return std::nullopt;
        found = window.id;
    }
    return found;
}

QCoro::Task<bool> AtspiTree::isTrusted()
{
    co_return co_await m_bus.connect();
}

QDBusPendingCall AtspiTree::startGet(const AccessibilityNode& node, const QString& name)
{
    // One property at a time: some toolkits' bridges break on GetAll.
    const QVariantList arguments { accessibleInterface, name };
    return m_bus.start(node, properties, QStringLiteral("Get"), arguments);
}

QCoro::Task<QList<AtspiTree::Application>> AtspiTree::applications()
{
    QList<Application> result;
    if (!co_await m_bus.connect())
        co_return result;
    const AccessibilityNode registry = Atspi::registry();
    const QList<AccessibilityNode> roots
        = Atspi::objects(co_await m_bus.call(registry, accessibleInterface, QStringLiteral("GetChildren")));

    // Every question is asked before the first answer is awaited (a task
    // runs to its first wait as it is made).
    struct Pending {
        QDBusPendingCall name, childCount;
    };
    std::vector<QCoro::Task<std::optional<qint32>>> pids;
    QList<Pending> pending;
    for (const AccessibilityNode& root : roots) {
        pids.push_back(m_bus.processOf(root.service));
        pending.append(
            Pending { startGet(root, QStringLiteral("Name")), startGet(root, QStringLiteral("ChildCount")) });
    }
    for (qsizetype i = 0; i < roots.size(); ++i) {
        const std::optional<qint32> pid = co_await pids[std::size_t(i)];
        const QDBusMessage name = co_await m_bus.finish(pending[i].name, roots[i].service);
        const QDBusMessage childCount = co_await m_bus.finish(pending[i].childCount, roots[i].service);
        if (!pid)
            continue;
        result.append(Application { roots[i], *pid, variantOf(name).toString(), variantOf(childCount).toInt() });
    }
    co_return result;
}

QCoro::Task<QList<AccessibilityNode>> AtspiTree::roots(qint32 pid)
{
    QList<AccessibilityNode> result;
    const QList<Application> apps = co_await applications();
    for (const Application& app : apps) {
        if (app.pid == pid)
            result.append(app.root);
    }
    co_return result;
}

QCoro::Task<QList<ComputerApp>> AtspiTree::runningApps()
{
    const QList<Application> apps = co_await applications();
    const std::optional<qint32> front = m_dependencies.frontmostPID ? m_dependencies.frontmostPID() : std::nullopt;
    QList<ComputerApp> result;
    for (const Application& app : apps) {
        if (app.pid <= 0 || app.childCount <= 0)
            continue;
        if (std::any_of(result.begin(), result.end(), [&](const ComputerApp& other) { return other.pid == app.pid; }))
            continue;
        const QString path = executable(app.pid);
        const QString program = QFileInfo(path).fileName();
        ComputerApp entry;
        entry.name = !app.name.isEmpty() ? app.name
            : !program.isEmpty()         ? program
                                         : QStringLiteral("App %1").arg(app.pid);
        if (!program.isEmpty())
            entry.bundleID = program;
        entry.pid = app.pid;
        entry.isFrontmost = front == app.pid;
        if (!path.isEmpty())
            entry.bundlePath = path;
        result.append(std::move(entry));
    }
    co_return result;
}

QCoro::Task<QList<AccessibilityWindow>> AtspiTree::windows(qint32 pid)
{
    QList<AccessibilityWindow> result;
    const QList<AccessibilityNode> appRoots = co_await roots(pid);
    const QList<ServerWindow> server = m_dependencies.serverWindows ? m_dependencies.serverWindows(pid)
                                                                    : QList<ServerWindow> {};
    for (const AccessibilityNode& root : appRoots) {
        const QList<AccessibilityNode> nodes = co_await children(root);
        struct Pending {
            QDBusPendingCall role, name, states, extents;
        };
        QList<Pending> pending;
        for (const AccessibilityNode& node : nodes) {
            const QVariantList screen { 0u };
            pending.append(Pending {
                m_bus.start(node, accessibleInterface, QStringLiteral("GetRole")),
                startGet(node, QStringLiteral("Name")),
                m_bus.start(node, accessibleInterface, QStringLiteral("GetState")),
                m_bus.start(node, component, QStringLiteral("GetExtents"), screen),
            });
        }
        for (qsizetype i = 0; i < nodes.size(); ++i) {
            const QString& service = nodes[i].service;
            const QDBusMessage role = co_await m_bus.finish(pending[i].role, service);
            const QDBusMessage name = co_await m_bus.finish(pending[i].name, service);
            const QDBusMessage stateReply = co_await m_bus.finish(pending[i].states, service);
            const QDBusMessage extents = co_await m_bus.finish(pending[i].extents, service);
            // Every child of an application is one of its top-level windows,
            // whatever its role (a plain widget window is a "filler").
            if (!isReply(role))
                continue;
            const QList<quint32> states = Atspi::states(stateReply).value_or(QList<quint32> {});
            const bool minimised = Atspi::hasState(states, ATSPI_STATE_ICONIFIED);
            if (!minimised && !Atspi::hasState(states, ATSPI_STATE_VISIBLE))
                continue;
            AccessibilityWindow window;
            window.node = nodes[i];
            window.title = variantOf(name).toString();
            window.frame = extentsFrom(extents);
            window.isMinimized = minimised;
            window.isFocused = Atspi::hasState(states, ATSPI_STATE_ACTIVE);
            window.isStandard = AtspiRoles::isStandardWindow(role.arguments().first().toUInt());
            window.windowID = windowID(window.frame, server);
            result.append(std::move(window));
        }
    }
    co_return result;
}

QCoro::Task<std::optional<NodeAttributes>> AtspiTree::attributes(AccessibilityNode node)
{
    const QVariantList screen { 0u };
    QDBusPendingCall rolePending = m_bus.start(node, accessibleInterface, QStringLiteral("GetRole"));
    QDBusPendingCall namePending = startGet(node, QStringLiteral("Name"));
    QDBusPendingCall descriptionPending = startGet(node, QStringLiteral("Description"));
    QDBusPendingCall statesPending = m_bus.start(node, accessibleInterface, QStringLiteral("GetState"));
    QDBusPendingCall extentsPending = m_bus.start(node, component, QStringLiteral("GetExtents"), screen);
    QDBusPendingCall interfacesPending = m_bus.start(node, accessibleInterface, QStringLiteral("GetInterfaces"));
    QDBusPendingCall attributesPending = m_bus.start(node, accessibleInterface, QStringLiteral("GetAttributes"));
    const QDBusMessage roleReply = co_await m_bus.finish(rolePending, node.service);
    const QDBusMessage nameReply = co_await m_bus.finish(namePending, node.service);
    const QDBusMessage descriptionReply = co_await m_bus.finish(descriptionPending, node.service);
    const QDBusMessage statesReply = co_await m_bus.finish(statesPending, node.service);
    const QDBusMessage extentsReply = co_await m_bus.finish(extentsPending, node.service);
    const QDBusMessage interfacesReply = co_await m_bus.finish(interfacesPending, node.service);
    const QDBusMessage attributesReply = co_await m_bus.finish(attributesPending, node.service);
    if (!isReply(roleReply))
        co_return std::nullopt;

    const quint32 role = roleReply.arguments().first().toUInt();
    const std::optional<QList<quint32>> states = Atspi::states(statesReply);
    const QList<quint32> stateWords = states.value_or(QList<quint32> {});
    const QStringList interfaces = isReply(interfacesReply) ? interfacesReply.arguments().first().toStringList()
                                                            : QStringList {};
    const AtspiRoles::Role translated = AtspiRoles::translate(role, stateWords);

    NodeAttributes result;
    result.role = translated.role;
    result.subrole = translated.subrole;
    result.title = nonEmpty(variantOf(nameReply));
    result.description = nonEmpty(variantOf(descriptionReply));
    result.placeholder = nonEmpty(textMapFrom(attributesReply).value(QStringLiteral("placeholder-text")));
    result.frame = extentsFrom(extentsReply);
    result.isEnabled = !states || Atspi::hasState(stateWords, ATSPI_STATE_ENABLED)
        || Atspi::hasState(stateWords, ATSPI_STATE_SENSITIVE);

    if (AtspiRoles::isPassword(role))
        co_return result;
    if (interfaces.contains(valueInterface)) {
        const auto current = co_await m_bus.property(node, valueInterface, QStringLiteral("CurrentValue"));
        if (current && current->canConvert<double>())
            result.value = AtspiRoles::numberText(current->toDouble());
    } else if (AtspiRoles::isCheckable(role) || Atspi::hasState(stateWords, ATSPI_STATE_CHECKABLE)) {
        result.value = Atspi::hasState(stateWords, ATSPI_STATE_CHECKED) ? QStringLiteral("on") : QStringLiteral("off");
    } else if (interfaces.contains(textInterface)) {
        const auto count = co_await m_bus.property(node, textInterface, QStringLiteral("CharacterCount"));
        const int length = count ? std::min(count->toInt(), textReadLimit) : 0;
        if (length > 0) {
            const QVariantList range { 0, length };
            const QDBusMessage text = co_await m_bus.call(node, textInterface, QStringLiteral("GetText"), range);
            if (isReply(text))
                result.value = text.arguments().first().toString();
        } else if (count) {
            result.value = QString();
        }
    }
    co_return result;
}

QCoro::Task<QList<quint32>> AtspiTree::states(AccessibilityNode node)
{
    co_return Atspi::states(co_await m_bus.call(node, accessibleInterface, QStringLiteral("GetState")))
        .value_or(QList<quint32> {});
}

QCoro::Task<QStringList> AtspiTree::interfaces(AccessibilityNode node)
{
    const QDBusMessage reply = co_await m_bus.call(node, accessibleInterface, QStringLiteral("GetInterfaces"));
    co_return isReply(reply) ? reply.arguments().first().toStringList() : QStringList {};
}

QCoro::Task<NodeCapabilities> AtspiTree::capabilities(AccessibilityNode node)
{
    NodeCapabilities result;
    const QStringList names = Atspi::actionNames(co_await m_bus.call(node, actionInterface,
        QStringLiteral("GetActions")));
    for (const QString& name : names) {
        const QString mapped = AtspiRoles::actionName(name).value_or(name);
        if (!result.actions.contains(mapped))
            result.actions.append(mapped);
    }
    const QStringList offered = co_await interfaces(node);
    const QList<quint32> stateWords = co_await states(node);
    const bool editable = offered.contains(editableText) && Atspi::hasState(stateWords, ATSPI_STATE_EDITABLE)
        && !Atspi::hasState(stateWords, ATSPI_STATE_READ_ONLY);
    result.canSetSelectedText = editable;
    result.canSetValue = editable || offered.contains(valueInterface);
    co_return result;
}

QCoro::Task<QList<AccessibilityNode>> AtspiTree::children(AccessibilityNode node)
{
    co_return Atspi::objects(co_await m_bus.call(node, accessibleInterface, QStringLiteral("GetChildren")));
}

QCoro::Task<std::optional<AccessibilityNode>> AtspiTree::focusedElement(qint32 pid)
{
    // The bus has no question for "the focused element of this app": look
    // for the focused state, in the active window first, breadth first,
    // through showing nodes only.
    QList<AccessibilityWindow> windows = co_await this->windows(pid);
    std::stable_partition(windows.begin(), windows.end(), [](const AccessibilityWindow& window) {
        return window.isFocused;
    });
    QList<AccessibilityNode> queue;
    for (const AccessibilityWindow& window : windows)
        queue.append(window.node);
    for (qsizetype next = 0; next < queue.size() && next < focusSearchLimit; ++next) {
        const AccessibilityNode node = queue[next];
        QDBusPendingCall statesPending = m_bus.start(node, accessibleInterface, QStringLiteral("GetState"));
        QDBusPendingCall childrenPending = m_bus.start(node, accessibleInterface, QStringLiteral("GetChildren"));
        const auto stateWords = Atspi::states(co_await m_bus.finish(statesPending, node.service));
        const QList<AccessibilityNode> nodes = Atspi::objects(co_await m_bus.finish(childrenPending, node.service));
        if (!stateWords)
            continue;
        if (Atspi::hasState(*stateWords, ATSPI_STATE_FOCUSED))
            co_return node;
        if (next == 0 || Atspi::hasState(*stateWords, ATSPI_STATE_SHOWING))
            queue.append(nodes);
    }
    co_return std::nullopt;
}

bool AtspiTree::isSame(const AccessibilityNode& a, const AccessibilityNode& b) const
{
    return a.service == b.service && a.path == b.path;
}

QCoro::Task<bool> AtspiTree::boolCall(AccessibilityNode node, QString interface, QString method,
    QVariantList arguments)
{
    const QDBusMessage reply = co_await m_bus.call(node, interface, method, arguments);
    co_return isReply(reply) && reply.arguments().first().toBool();
}

QCoro::Task<bool> AtspiTree::perform(QString action, AccessibilityNode node)
{
    if (action == u"AXRaise")
        co_return co_await boolCall(node, component, QStringLiteral("GrabFocus"), {});
    const QStringList names = Atspi::actionNames(co_await m_bus.call(node, actionInterface,
        QStringLiteral("GetActions")));
    for (qsizetype index = 0; index < names.size(); ++index) {
        if (AtspiRoles::actionName(names[index]).value_or(names[index]) == action) {
            const QVariantList arguments { int(index) };
            co_return co_await boolCall(node, actionInterface, QStringLiteral("DoAction"), arguments);
        }
    }
    co_return false;
}

QCoro::Task<bool> AtspiTree::setValue(QString value, AccessibilityNode node)
{
    const QStringList offered = co_await interfaces(node);
    if (offered.contains(editableText)) {
        const QVariantList arguments { value };
        co_return co_await boolCall(node, editableText, QStringLiteral("SetTextContents"), arguments);
    }
    if (!offered.contains(valueInterface))
        co_return false;
    bool isNumber = false;
    const double number = value.trimmed().toDouble(&isNumber);
    if (!isNumber)
        co_return false;
    const QVariantList arguments { valueInterface, QStringLiteral("CurrentValue"),
        QVariant::fromValue(QDBusVariant(number)) };
    const QDBusMessage reply = co_await m_bus.call(node, properties, QStringLiteral("Set"), arguments);
    co_return reply.type() == QDBusMessage::ReplyMessage;
}

QCoro::Task<bool> AtspiTree::setSelectedText(QString text, AccessibilityNode node)
{
    int position = 0;
    const QDBusMessage selections = co_await m_bus.call(node, textInterface, QStringLiteral("GetNSelections"));
    if (isReply(selections) && selections.arguments().first().toInt() > 0) {
        const QVariantList first { 0 };
        const QDBusMessage range = co_await m_bus.call(node, textInterface, QStringLiteral("GetSelection"), first);
        if (!isReply(range) || range.arguments().size() < 2)
            co_return false;
        const int start = range.arguments()[0].toInt();
        const int end = range.arguments()[1].toInt();
        const QVariantList removed { start, end };
        if (end > start) {
            const bool deleted = co_await boolCall(node, editableText, QStringLiteral("DeleteText"), removed);
            if (!deleted)
                co_return false;
        }
        position = start;
    } else {
        const auto caret = co_await m_bus.property(node, textInterface, QStringLiteral("CaretOffset"));
        if (!caret)
            co_return false;
        position = std::max(caret->toInt(), 0);
    }
    // Toolkits read the length in bytes of UTF-8, or not at all.
    const QVariantList inserted { position, text, int(text.toUtf8().size()) };
    co_return co_await boolCall(node, editableText, QStringLiteral("InsertText"), inserted);
}

QCoro::Task<bool> AtspiTree::focus(AccessibilityNode node)
{
    co_return co_await boolCall(node, component, QStringLiteral("GrabFocus"), {});
}

QCoro::Task<std::optional<AccessibilityNode>> AtspiTree::window(AccessibilityNode node)
{
    constexpr int depthLimit = 64;
    AccessibilityNode current = node;
    for (int depth = 0; depth < depthLimit; ++depth) {
        const auto parent = co_await m_bus.property(current, accessibleInterface, QStringLiteral("Parent"));
        if (!parent)
            co_return std::nullopt;
        const auto reference = Atspi::object(argumentOf(*parent));
        if (!reference)
            co_return std::nullopt;
        if (reference->path == Atspi::rootPath)
            co_return current;
        current = *reference;
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> AtspiTree::documentAddress(AccessibilityNode node)
{
    // Browsers name the page "DocURL" (Gecko) or "URI" (Chromium).
    for (const QString& name : { QStringLiteral("DocURL"), QStringLiteral("URI") }) {
        const QVariantList arguments { name };
        const QDBusMessage reply = co_await m_bus.call(node, documentInterface, QStringLiteral("GetAttributeValue"),
            arguments);
        if (isReply(reply) && !reply.arguments().first().toString().isEmpty())
            co_return reply.arguments().first().toString();
    }
    co_return std::nullopt;
}

} // namespace velkin
