#pragma once

#include "Computer/AccessibilityTree.h"

#include <QHash>
#include <QMap>
#include <QStringList>

namespace velkin {

// An accessibility tree held in maps keyed by node path (every node lives in
// the one service "fake"). Unknown nodes have no attributes, children or
// actions; writes succeed unless listed in `failing`, and are recorded.
class FakeAccessibilityTree final : public AccessibilityTree {
public:
    static AccessibilityNode node(const QString& path) { return { QStringLiteral("fake"), path }; }

    bool trusted = true;
    QList<ComputerApp> apps;
    QMap<qint32, QList<AccessibilityWindow>> windowsOf;
    QHash<QString, NodeAttributes> attributesOf;
    QHash<QString, QStringList> childrenOf;
    QHash<QString, NodeCapabilities> capabilitiesOf;
    QMap<qint32, QString> focusedIn;
    // Node path to its window's path.
    QHash<QString, QString> windowHolding;
    QHash<QString, QString> addressOf;
    // Paths whose writes (actions, values, text, focus) fail.
    QStringList failing;

    // "AXPress path", "set path value", "insert path text", "focus path".
    QStringList writes;
    int attributeReads = 0;

    QCoro::Task<bool> isTrusted() override { co_return trusted; }
    // A copy: QCoro moves out of a member named in co_return.
    QCoro::Task<QList<ComputerApp>> runningApps() override { co_return QList<ComputerApp>(apps); }
    QCoro::Task<QList<AccessibilityWindow>> windows(qint32 pid) override { co_return windowsOf.value(pid); }

    QCoro::Task<std::optional<NodeAttributes>> attributes(AccessibilityNode node) override
    {
        ++attributeReads;
        const auto found = attributesOf.constFind(node.path);
        co_return found == attributesOf.constEnd() ? std::nullopt : std::optional(*found);
    }

    QCoro::Task<NodeCapabilities> capabilities(AccessibilityNode node) override
    {
        co_return capabilitiesOf.value(node.path);
    }

    QCoro::Task<QList<AccessibilityNode>> children(AccessibilityNode node) override
    {
        QList<AccessibilityNode> result;
        for (const QString& path : childrenOf.value(node.path))
            result.append(this->node(path));
        co_return result;
    }

    QCoro::Task<std::optional<AccessibilityNode>> focusedElement(qint32 pid) override
    {
        if (!focusedIn.contains(pid))
            co_return std::nullopt;
        co_return node(focusedIn.value(pid));
    }

    bool isSame(const AccessibilityNode& a, const AccessibilityNode& b) const override
    {
        return a.service == b.service && a.path == b.path;
    }

    QCoro::Task<bool> perform(QString action, AccessibilityNode node) override
    {
        co_return write(action + u' ' + node.path, node);
    }

    QCoro::Task<bool> setValue(QString value, AccessibilityNode node) override
    {
        co_return write(QStringLiteral("set ") + node.path + u' ' + value, node);
    }

    QCoro::Task<bool> setSelectedText(QString text, AccessibilityNode node) override
    {
        co_return write(QStringLiteral("insert ") + node.path + u' ' + text, node);
    }

    QCoro::Task<bool> focus(AccessibilityNode node) override
    {
        co_return write(QStringLiteral("focus ") + node.path, node);
    }

    QCoro::Task<std::optional<AccessibilityNode>> window(AccessibilityNode node) override
    {
        if (!windowHolding.contains(node.path))
            co_return std::nullopt;
        co_return this->node(windowHolding.value(node.path));
    }

    QCoro::Task<std::optional<QString>> documentAddress(AccessibilityNode node) override
    {
        const auto found = addressOf.constFind(node.path);
        co_return found == addressOf.constEnd() ? std::nullopt : std::optional(*found);
    }

private:
    bool write(const QString& record, const AccessibilityNode& node)
    {
        if (failing.contains(node.path))
            return false;
        writes.append(record);
        return true;
    }
};

} // namespace velkin
