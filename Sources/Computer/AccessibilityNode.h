#pragma once

#include "Desktop/AccessibleObject.h"

namespace velkin {

// One accessibility element of another app, as the driver's seams name it:
// an object on the accessibility bus. Whether two nodes denote the same
// element is the tree's to say (AccessibilityTree::isSame).
using AccessibilityNode = AccessibleObject;

} // namespace velkin
