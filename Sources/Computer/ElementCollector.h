#pragma once

#include "Computer/AccessibilityTree.h"
#include "Core/Computer/ComputerElement.h"
#include "Core/Computer/ScreenshotGeometry.h"

#include <QCoro/QCoroTask>

#include <QList>

namespace velkin {

// How far one reading walks a window's tree.
struct CollectionLimits {
    // The most numbered elements; the walk stops at the next one.
    qsizetype elements = 300;
    // Children are read only below nodes of a smaller depth (the window
    // is at depth 0).
    int depth = 30;
    // The most nodes examined, listed or not: a window of tens of
    // thousands of nodes still reads in bounded time.
    qsizetype nodes = 4000;
};

// Walks a window's accessibility tree depth first, in document order, and
// numbers the nodes that the core's element rules list.
class ElementCollector {
public:
    struct Result {
        QList<ComputerElement> elements;
        // The node of each element, in the same order.
        QList<AccessibilityNode> nodes;
        // The walk stopped at a limit.
        bool truncated = false;
    };

    explicit ElementCollector(AccessibilityTree& tree, CollectionLimits limits = {}) : m_tree(tree), m_limits(limits) { }

    // Never fails: an unreadable tree gives an empty result.
    QCoro::Task<Result> collect(AccessibilityNode window, ScreenshotGeometry geometry);

private:
    AccessibilityTree& m_tree;
    CollectionLimits m_limits;
};

} // namespace velkin
