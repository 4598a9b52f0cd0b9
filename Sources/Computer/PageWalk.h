#pragma once

#include "Computer/AccessibilityTree.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <functional>
#include <optional>

// The bounded walks that find the web page in a window and collect its text,
// for the front page and front document readers.
namespace velkin::PageWalk {

// Whether the walk's time is up.
using Expired = std::function<bool()>;

struct Limits {
    // The most elements counted (tabs are not).
    qsizetype counted = 400;
    // Children are visited only below elements of this depth or less.
    int depth = 11;
};

// Tab roles: not counted, not entered.
bool isTab(const QString& role);

// The shallowest web area below the window, breadth first; toolbars are
// counted but not entered.
QCoro::Task<std::optional<AccessibilityNode>> webArea(AccessibilityTree& tree, AccessibilityNode window,
    Expired expired, Limits limits = {});

// The static texts below the root in document order, each trimmed, joined by
// line breaks; at most `maximumElements` examined, and what was collected
// when the time is up.
QCoro::Task<QString> pageText(AccessibilityTree& tree, AccessibilityNode root, qsizetype maximumElements,
    Expired expired);

} // namespace velkin::PageWalk
