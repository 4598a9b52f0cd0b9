/*
 * Walks the tree with an explicit stack instead of recursion, awaiting each node's attributes and
 * then its children. Listed elements are numbered from 1, so number n belongs to index n - 1 of
 * both result lists.
 */
#include "Computer/ElementCollector.h"

#include "Core/Computer/ElementRoles.h"

#include <utility>

namespace velkin {

QCoro::Task<ElementCollector::Result> ElementCollector::collect(AccessibilityNode window, ScreenshotGeometry geometry)
{
    Result result;
    QList<std::pair<AccessibilityNode, int>> stack { { std::move(window), 0 } };
    qsizetype examined = 0;
    while (!stack.isEmpty()) {
        if (examined == m_limits.nodes) {
            result.truncated = true;
            break;
        }
        ++examined;
        const std::pair<AccessibilityNode, int> top = stack.takeLast();
        const AccessibilityNode& node = top.first;
        const int depth = top.second;
        // A node that can't be read is skipped with its whole subtree, but still counts as
        // examined.
        const auto attributes = co_await m_tree.attributes(node);
        if (!attributes)
            continue;
        auto element = ElementRoles::element(result.elements.size() + 1, attributes->role, attributes->subrole,
            attributes->title, attributes->description, attributes->placeholder, attributes->value, attributes->frame,
            geometry, attributes->isEnabled);
        if (element) {
            // Tested only once a further element turns up: a window with exactly 300 isn't marked
            // truncated.
            if (result.elements.size() == m_limits.elements) {
                result.truncated = true;
                break;
            }
            result.elements.append(std::move(*element));
            result.nodes.append(node);
        }
        if (depth >= m_limits.depth)
            continue;
        const QList<AccessibilityNode> children = co_await m_tree.children(node);
        // Pushed last to first, so the first child is popped next and its subtree is finished
        // before its siblings.
        for (auto child = children.crbegin(); child != children.crend(); ++child)
            stack.append({ *child, depth + 1 });
    }
    co_return result;
}

} // namespace velkin
