#pragma once

#include "Computer/AccessibilityTree.h"
#include "Desktop/AccessibilityBus.h"

#include <QRectF>

#include <functional>

namespace velkin {

// The accessibility tree of the desktop's apps over the AT-SPI bus (D-Bus).
// Apps are the bus's registered applications that have windows; a node is a
// bus name and an object path; roles, states and actions are translated by
// AtspiRoles. A password field's text is never asked for.
class AtspiTree final : public AccessibilityTree {
public:
    struct ServerWindow {
        quint32 id = 0;
        QRectF frame;
        // With the window manager's frame around it.
        QRectF outerFrame;
    };

    struct Dependencies {
        // The process of the active window.
        std::function<std::optional<qint32>()> frontmostPID;
        // The X windows of a process with their frames on screen.
        std::function<QList<ServerWindow>(qint32 pid)> serverWindows;
    };

    explicit AtspiTree(Dependencies dependencies);

    // The one server window whose frame, or whose window manager's frame
    // around it (a toolkit may give that as its window's extents), lies
    // within 2 points of `frame` in each of x, y, width and height; nothing
    // for none or several.
    static std::optional<quint32> windowID(const QRectF& frame, const QList<ServerWindow>& windows);

    QCoro::Task<bool> isTrusted() override;
    QCoro::Task<QList<ComputerApp>> runningApps() override;
    QCoro::Task<QList<AccessibilityWindow>> windows(qint32 pid) override;
    QCoro::Task<std::optional<NodeAttributes>> attributes(AccessibilityNode node) override;
    QCoro::Task<NodeCapabilities> capabilities(AccessibilityNode node) override;
    QCoro::Task<QList<AccessibilityNode>> children(AccessibilityNode node) override;
    QCoro::Task<std::optional<AccessibilityNode>> focusedElement(qint32 pid) override;
    bool isSame(const AccessibilityNode& a, const AccessibilityNode& b) const override;
    QCoro::Task<bool> perform(QString action, AccessibilityNode node) override;
    QCoro::Task<bool> setValue(QString value, AccessibilityNode node) override;
    QCoro::Task<bool> setSelectedText(QString text, AccessibilityNode node) override;
    QCoro::Task<bool> focus(AccessibilityNode node) override;
    QCoro::Task<std::optional<AccessibilityNode>> window(AccessibilityNode node) override;
    QCoro::Task<std::optional<QString>> documentAddress(AccessibilityNode node) override;

    // The most nodes examined while looking for the focused element.
    static constexpr qsizetype focusSearchLimit = 2000;
    // Every bus call's limit, and how long an app that let one run out is
    // left alone.
    static constexpr std::chrono::milliseconds callTimeout { 1000 };
    static constexpr std::chrono::milliseconds quarantine { 5000 };

private:
    struct Application {
        AccessibilityNode root;
        qint32 pid = 0;
        QString name;
        int childCount = 0;
    };

    // Starts reading a property of the node's Accessible interface.
    QDBusPendingCall startGet(const AccessibilityNode& node, const QString& name);
    QCoro::Task<QList<Application>> applications();
    QCoro::Task<QList<AccessibilityNode>> roots(qint32 pid);
    QCoro::Task<QList<quint32>> states(AccessibilityNode node);
    QCoro::Task<QStringList> interfaces(AccessibilityNode node);
    QCoro::Task<bool> boolCall(AccessibilityNode node, QString interface, QString method, QVariantList arguments);

    Dependencies m_dependencies;
    AccessibilityBus m_bus;
};

} // namespace velkin
