#pragma once

#include "Computer/AccessibilityNode.h"
#include "Computer/AccessibilityWindow.h"
#include "Computer/NodeAttributes.h"
#include "Core/Computer/ComputerApp.h"

#include <QCoro/QCoroTask>

#include <QList>
#include <QString>

#include <optional>

namespace velkin {

// Reads and changes other apps' accessibility elements. Nothing throws:
// reads that find nothing give an absent value or an empty list, writes give
// a success flag. Every operation is asynchronous and bounded by a time-out,
// so an app that does not answer never holds up the caller's thread.
class AccessibilityTree {
public:
    virtual ~AccessibilityTree() = default;

    // Whether the accessibility bus can be used at all.
    virtual QCoro::Task<bool> isTrusted() = 0;
    // The running apps that show windows, with `isFrontmost` set and
    // `windowTitles` empty.
    virtual QCoro::Task<QList<ComputerApp>> runningApps() = 0;
    // The app's top-level windows in its own order; empty when it has none
    // or cannot be read.
    virtual QCoro::Task<QList<AccessibilityWindow>> windows(qint32 pid) = 0;
    // Absent when the node's role cannot be read.
    virtual QCoro::Task<std::optional<NodeAttributes>> attributes(AccessibilityNode node) = 0;
    virtual QCoro::Task<NodeCapabilities> capabilities(AccessibilityNode node) = 0;
    virtual QCoro::Task<QList<AccessibilityNode>> children(AccessibilityNode node) = 0;
    virtual QCoro::Task<std::optional<AccessibilityNode>> focusedElement(qint32 pid) = 0;
    virtual bool isSame(const AccessibilityNode& a, const AccessibilityNode& b) const = 0;
    // Performs a named action ("AXPress", "AXShowMenu", "AXRaise", ...).
    virtual QCoro::Task<bool> perform(QString action, AccessibilityNode node) = 0;
    // Replaces the node's whole value (text or number).
    virtual QCoro::Task<bool> setValue(QString value, AccessibilityNode node) = 0;
    // Replaces the selection, or inserts at the caret.
    virtual QCoro::Task<bool> setSelectedText(QString text, AccessibilityNode node) = 0;
    virtual QCoro::Task<bool> focus(AccessibilityNode node) = 0;
    // The top-level window that holds the node.
    virtual QCoro::Task<std::optional<AccessibilityNode>> window(AccessibilityNode node) = 0;
    // The address of the document a node shows (a web page's or a file's
    // URL), when its toolkit tells.
    virtual QCoro::Task<std::optional<QString>> documentAddress(AccessibilityNode node) = 0;
};

} // namespace velkin
