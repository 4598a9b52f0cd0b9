/*
 * Checks how a walk over an accessibility tree turns nodes into a numbered list of elements, and
 * where the walk ends. The tests fill the fake tree's attribute and child tables, keyed by node
 * name with "w" as the root, then call collect(), which runs a new collector over that tree and
 * waits for its result. Limits are checked by what the result holds, by its truncated flag and by
 * how many attribute reads the walk cost. That counter lives in the tree, so a test that checks it
 * sets it to zero right before the walk.
 */
#include "Computer/ElementCollector.h"
#include "TestSupport/FakeAccessibilityTree.h"
#include "TestSupport/RunAsync.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

// Gets listed by the collector, with the title coming back as the element's label. The frame lies
// inside the 100 by 100 area that collect() passes as the screenshot's geometry.
NodeAttributes button(const QString& title)
{
    NodeAttributes attributes;
    attributes.role = QStringLiteral("AXButton");
    attributes.title = title;
    attributes.frame = QRectF(0, 0, 10, 10);
    return attributes;
}

// Has a role but no title or frame: the walk passes through it to its children without listing it.
NodeAttributes group()
{
    NodeAttributes attributes;
    attributes.role = QStringLiteral("AXGroup");
    return attributes;
}

class ElementCollectorTest : public ::testing::Test {
protected:
    ElementCollector::Result collect(CollectionLimits limits = {})
    {
        ElementCollector collector(tree, limits);
        return runAsync(collector.collect(FakeAccessibilityTree::node(QStringLiteral("w")),
            ScreenshotGeometry(QRectF(0, 0, 100, 100))));
    }

    // A window whose children are `count` buttons named 1, 2, ...
    void buttons(int count)
    {
        tree.attributesOf[QStringLiteral("w")] = group();
        // Children are appended, not replaced, so a second call in one test lengthens the list.
        for (int i = 1; i <= count; ++i) {
            tree.childrenOf[QStringLiteral("w")].append(QString::number(i));
            tree.attributesOf[QString::number(i)] = button(QString::number(i));
        }
    }

    QStringList labels(const ElementCollector::Result& result)
    {
        QStringList list;
        for (const ComputerElement& element : result.elements)
            list.append(element.label);
        return list;
    }

    FakeAccessibilityTree tree;
};

TEST_F(ElementCollectorTest, WalksDepthFirstInDocumentOrderThroughUnlistedNodes)
{
    // The root is a button here, so it is listed itself, ahead of its children. The group "a" is
    // not listed, and its two buttons take its place in the order.
    tree.attributesOf[QStringLiteral("w")] = button(QStringLiteral("window"));
    tree.childrenOf[QStringLiteral("w")] = { QStringLiteral("a"), QStringLiteral("b") };
    tree.attributesOf[QStringLiteral("a")] = group();
    tree.childrenOf[QStringLiteral("a")] = { QStringLiteral("a1"), QStringLiteral("a2") };
    tree.attributesOf[QStringLiteral("a1")] = button(QStringLiteral("a1"));
    tree.attributesOf[QStringLiteral("a2")] = button(QStringLiteral("a2"));
    tree.attributesOf[QStringLiteral("b")] = button(QStringLiteral("b"));
    // Unreadable: hides what is below it.
    tree.childrenOf[QStringLiteral("b")] = { QStringLiteral("gone") };
    tree.childrenOf[QStringLiteral("gone")] = { QStringLiteral("hidden") };
    tree.attributesOf[QStringLiteral("hidden")] = button(QStringLiteral("hidden"));

    const auto result = collect();
    EXPECT_EQ(labels(result), (QStringList { QStringLiteral("window"), QStringLiteral("a1"), QStringLiteral("a2"),
        QStringLiteral("b") }));
    // Nodes and elements share positions, while index counts from one: "b" is at position 3 and
    // has index 4.
    EXPECT_EQ(result.nodes[2].path, QStringLiteral("a2"));
    EXPECT_EQ(result.elements[3].index, 4);
    EXPECT_FALSE(result.truncated);
}

TEST_F(ElementCollectorTest, StopsAtThreeHundredElementsWithoutLookingFurther)
{
    // Exactly 300 is not truncated: the flag needs one more element that would have been listed.
    buttons(300);
    EXPECT_FALSE(collect().truncated);
    EXPECT_EQ(collect().elements.size(), 300);

    buttons(305);
    tree.attributeReads = 0;
    const auto result = collect();
    EXPECT_TRUE(result.truncated);
    EXPECT_EQ(result.elements.size(), 300);
    // The window, 300 buttons and the 301st that ended the walk.
    EXPECT_EQ(tree.attributeReads, 302);
}

TEST_F(ElementCollectorTest, ReadsChildrenOnlyDownToDepthThirty)
{
    QString parent = QStringLiteral("w");
    tree.attributesOf[parent] = group();
    // A chain with the window at depth 0 and button "31" at depth 31. Button "30" is listed, but
    // its children are not asked for, so 30 elements come back.
    for (int depth = 1; depth <= 31; ++depth) {
        const QString child = QString::number(depth);
        tree.childrenOf[parent] = { child };
        tree.attributesOf[child] = button(child);
        parent = child;
    }
    const auto result = collect();
    EXPECT_EQ(result.elements.size(), 30);
    EXPECT_EQ(result.elements.last().label, QStringLiteral("30"));
}

TEST_F(ElementCollectorTest, AHugeTreeOfUnlistedNodesIsCutOffAtTheNodeLimit)
{
    tree.attributesOf[QStringLiteral("w")] = group();
    // Nothing here can be listed, so the element limit cannot end the walk. The window counts
    // towards the 1000 nodes too, which leaves 999 groups read.
    for (int i = 0; i < 20000; ++i) {
        tree.childrenOf[QStringLiteral("w")].append(QString::number(i));
        tree.attributesOf[QString::number(i)] = group();
    }
    tree.attributeReads = 0;
    const auto result = collect(CollectionLimits { .nodes = 1000 });
    EXPECT_TRUE(result.truncated);
    EXPECT_TRUE(result.elements.isEmpty());
    EXPECT_EQ(tree.attributeReads, 1000);
}

} // namespace
} // namespace velkin
