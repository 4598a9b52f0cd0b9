#pragma once

#include <QString>

namespace velkin {

// One accessibility element of another app: the accessibility bus name of
// its app and the element's object path there. Whether two nodes denote the
// same element is the tree's to say (AccessibilityTree::isSame).
struct AccessibilityNode {
    QString service;
    QString path;
};

} // namespace velkin
