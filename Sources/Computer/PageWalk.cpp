/*
 * Both walks keep their own list of pending nodes instead of recursing, and test the element limit
 * and the expiry before each node. The search for the web area takes nodes from the front of a
 * queue, so shallow ones come first; the text walk takes them from the end of a stack, which gives
 * document order.
 */
#include "Computer/PageWalk.h"

#include <QStringList>

#include <utility>

namespace velkin::PageWalk {

bool isTab(const QString& role)
{
    return role == u"AXRadioButton" || role == u"AXTab";
}

QCoro::Task<std::optional<AccessibilityNode>> webArea(AccessibilityTree& tree, AccessibilityNode window,
    Expired expired, Limits limits)
{
    struct Entry {
        AccessibilityNode node;
        QString role;
        int depth = 0;
    };
    const auto roleOf = [&tree](AccessibilityNode node) -> QCoro::Task<QString> {
        const auto attributes = co_await tree.attributes(node);
        co_return attributes ? attributes->role : QString();
    };
    QList<Entry> queue;
    const QString windowRole = co_await roleOf(window);
    queue.append(Entry { window, windowRole, 0 });
    qsizetype counted = 0;
    for (qsizetype next = 0; next < queue.size() && counted < limits.counted && !expired(); ++next) {
        // A copy, because the appends below can reallocate the queue while this entry is still in
        // use.
        const Entry entry = queue[next];
        if (!isTab(entry.role))
            ++counted;
        if (entry.role == u"AXWebArea")
            co_return entry.node;
        // With the default depth of 11, an element at depth 11 still has its children queued;
        // those, at 12, are checked for being a web area but not entered.
        if (entry.depth > limits.depth || isTab(entry.role) || entry.role == u"AXToolbar")
            continue;
        const QList<AccessibilityNode> children = co_await tree.children(entry.node);
        for (const AccessibilityNode& child : children) {
            const QString role = co_await roleOf(child);
            queue.append(Entry { child, role, entry.depth + 1 });
        }
    }
    co_return std::nullopt;
}

QCoro::Task<QString> pageText(AccessibilityTree& tree, AccessibilityNode root, qsizetype maximumElements,
    Expired expired)
{
    QStringList lines;
    QList<AccessibilityNode> stack { std::move(root) };
    for (qsizetype examined = 0; !stack.isEmpty() && examined < std::max<qsizetype>(maximumElements, 0)
         && !expired();
         ++examined) {
        const AccessibilityNode node = stack.takeLast();
        const auto attributes = co_await tree.attributes(node);
        if (attributes && attributes->role == u"AXStaticText") {
            // The title stands in only when the value is absent; a value that is present but empty
            // yields no line.
            const QString text = attributes->value.value_or(attributes->title.value_or(QString())).trimmed();
            if (!text.isEmpty())
                lines.append(text);
        }
        const QList<AccessibilityNode> children = co_await tree.children(node);
        // Pushed in reverse so that the first child is taken next, with its whole subtree before
        // its siblings.
        for (auto child = children.crbegin(); child != children.crend(); ++child)
            stack.append(*child);
    }
    co_return lines.join(u'\n');
}

} // namespace velkin::PageWalk
